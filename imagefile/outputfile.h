#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// The destination of an image, which never shows a partial file: a new or
// existing regular file is written under a temporary name in the same folder
// and renamed into place by Commit; anything else that exists already (a
// device, a pipe) and standard output ("-") are written directly. Failures
// throw std::runtime_error with a message that names the destination.
class TOutputFile {
public:
    explicit TOutputFile(const std::string &Path);
    TOutputFile(const TOutputFile &) = delete;
    TOutputFile &operator=(const TOutputFile &) = delete;
    // Without a Commit, removes the temporary file.
    ~TOutputFile();

    void Write(std::span<const std::uint8_t> Bytes);
    void Commit();

private:
    TOutputFile() = default;
    [[noreturn]] void Fail(const char *What) const;

    std::string FPath; // as given, for messages
    std::string FDestination;
    std::string FTemporaryPath; // empty when written directly
    std::FILE *FStream = nullptr;
};
