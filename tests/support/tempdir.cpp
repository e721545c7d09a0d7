#include "tests/support/tempdir.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <stdlib.h>

TTempDir::TTempDir()
{
    std::string Template = (std::filesystem::temp_directory_path() / "paver-render-test.XXXXXX").string();
    if (!mkdtemp(Template.data()))
        throw std::runtime_error("cannot make a temporary folder");
    FPath = Template;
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
