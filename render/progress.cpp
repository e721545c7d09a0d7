#include "render/progress.h"

#include "imagefile/interruptcleanup.h"

#include <unistd.h>

#include <array>

namespace {

constexpr char EraseLine[] = "\r\033[K";

// A signal that ends the render does not leave the bar on the screen.
void EraseOnInterrupt()
{
    [[maybe_unused]] const ssize_t Ignored = write(STDERR_FILENO, EraseLine, sizeof EraseLine - 1);
}

constexpr auto Delay = std::chrono::seconds(1);
constexpr auto RedrawInterval = std::chrono::milliseconds(100);
constexpr int BarWidth = 40;

} // namespace

std::string ProgressBar(long long Done, long long Total, int Width)
{
    const auto Marks = static_cast<std::size_t>(Done * Width / Total);
    std::string Bar(static_cast<std::size_t>(Width) + 2, '.');
    Bar.front() = '[';
    Bar.replace(1, Marks, Marks, '#');
    Bar.back() = ']';
    std::array<char, 8> Percent{};
    std::snprintf(Percent.data(), Percent.size(), " %3lld%%", Done * 100 / Total);
    return Bar + Percent.data();
}

TProgress::TProgress(long long Total) : FTotal(Total), FOnTerminal(isatty(STDERR_FILENO) == 1) {}

TProgress::~TProgress()
{
    if (!FShown)
        return;
    SetInterruptAction(nullptr);
    std::fputs(EraseLine, stderr);
}

void TProgress::Advance()
{
    ++FDone;
    if (!FOnTerminal)
        return;
    const TClock::time_point Now = TClock::now();
    if (Now - FStart < Delay || (FShown && Now - FLastDrawn < RedrawInterval && FDone < FTotal))
        return;
    if (!FShown)
        SetInterruptAction(EraseOnInterrupt);
    std::fprintf(stderr, "\r%s", ProgressBar(FDone, FTotal, BarWidth).c_str());
    std::fflush(stderr);
    FShown = true;
    FLastDrawn = Now;
}
