#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// A value of one of the kinds a message is made of (text, an integer, a
// real, a boolean), shown as text.
class TVariant {
public:
    TVariant() = default;
    TVariant(const char *Text) : FValue(std::string(Text)) {}
    TVariant(std::string_view Text) : FValue(std::string(Text)) {}
    TVariant(std::string Text) : FValue(std::move(Text)) {}
    TVariant(bool Value) : FValue(Value) {}
    TVariant(double Value) : FValue(Value) {}
    template <std::signed_integral TInteger>
    TVariant(TInteger Value) : FValue(static_cast<std::int64_t>(Value))
    {
    }
    template <std::unsigned_integral TInteger>
        requires(!std::same_as<TInteger, bool>)
    TVariant(TInteger Value) : FValue(static_cast<std::uint64_t>(Value))
    {
    }

    // Text as it is; integers in decimal; a real in the fewest digits that
    // read back as the same number ("2.5", "1e+20"); "true" or "false".
    std::string ToString() const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, double, bool> FValue;
};
