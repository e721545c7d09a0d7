#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// JSON text written as it is described, without spaces: an object's members
// are a Key and then a value. Strings are UTF-8; a byte that is not part of
// valid UTF-8 is written as U+FFFD, so that the text is valid whatever a
// name holds. Numbers are written exactly: the shortest text that reads back
// as the same double.
class TJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view Name);
    void String(std::string_view Text);
    // Throws std::invalid_argument for infinities and NaN, which JSON lacks.
    void Number(double Value);
    void Number(std::uint64_t Value);

    const std::string &Text() const { return FText; }

private:
    // A comma before every value of a container but its first, none after a
    // key.
    void BeforeValue();
    void Open(char Bracket);
    void Close(char Bracket);
    void Quoted(std::string_view Text);

    std::string FText;
    std::vector<bool> FFirst; // of each open container: no value yet
    bool FAfterKey = false;
};
