#include "tests/support/tempdir.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <random>
#include <stdexcept>
#include <thread>

// As mkdtemp makes one, on every system: a folder that did not exist, under
// a random name.
TTempDir::TTempDir()
{
    static std::mt19937 Generator{std::random_device()()};
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Name = "paver-render-test.";
        for (int Letter = 0; Letter < 6; ++Letter)
            Name += Letters[Pick(Generator)];
        FPath = std::filesystem::temp_directory_path() / Name;
        if (std::filesystem::create_directory(FPath)) {
            std::filesystem::permissions(FPath, std::filesystem::perms::owner_all);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TTempDir::~TTempDir()
{
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
}

std::vector<std::string> TTempDir::EntriesOnceThere(std::size_t Count) const
{
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::vector<std::string> Found = Entries();
    while (Found.size() < Count && std::chrono::steady_clock::now() < GiveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Found = Entries();
    }
    return Found;
}

std::vector<std::string> EntriesOf(const std::filesystem::path &Folder)
{
    std::vector<std::string> Names;
    for (const auto &Entry : std::filesystem::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

std::string ReadWholeFile(const std::filesystem::path &Path)
{
    std::ifstream File(Path, std::ios::binary);
    std::ostringstream Content;
    Content << File.rdbuf();
    return Content.str();
}

void WriteWholeFile(const std::filesystem::path &Path, const std::string &Content)
{
    std::ofstream(Path, std::ios::binary) << Content;
}
