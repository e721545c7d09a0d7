#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The names of what Folder holds, hidden ones too, sorted.
std::vector<std::string> EntriesOf(const std::filesystem::path &Folder);

// A new empty folder under the system's temporary folder, removed with all
// it holds at the end of the test.
class TTempDir {
public:
    TTempDir();
    TTempDir(const TTempDir &) = delete;
    TTempDir &operator=(const TTempDir &) = delete;
    ~TTempDir();

    const std::filesystem::path &Path() const { return FPath; }
    std::string operator/(const std::string &Name) const { return (FPath / Name).string(); }

    // What the folder holds, as EntriesOf names it.
    std::vector<std::string> Entries() const { return EntriesOf(FPath); }

    // What the folder holds once it holds at least Count entries, as a
    // program writing into it makes them. The wait gives up after two
    // minutes only so that a program that never makes them cannot hang the
    // test; the caller decides from what it holds.
    std::vector<std::string> EntriesOnceThere(std::size_t Count) const;

private:
    std::filesystem::path FPath;
};

std::string ReadWholeFile(const std::filesystem::path &Path);
void WriteWholeFile(const std::filesystem::path &Path, const std::string &Content);
