#include "paver-render/progress.h"

#include "imagefile/interruptcleanup.h"
#include "paver-render/terminal.h"

#include <algorithm>
#include <array>

namespace {

constexpr char EraseLine[] = "\r\033[K";

// A signal that ends the render does not leave the bar on the screen.
void EraseOnInterrupt()
{
    WriteToStandardError(EraseLine);
}

constexpr auto Delay = std::chrono::seconds(1);
constexpr auto RedrawInterval = std::chrono::milliseconds(100);
constexpr int BarWidth = 40;
constexpr int NarrowestBar = 10;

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

std::string ProgressLine(long long Done, long long Total, int Columns, std::string_view TimeLeft)
{
    // A terminal may wrap as soon as its last column is written. The frame
    // is the brackets and the percentage, and the time left after them.
    const std::string After = TimeLeft.empty() ? std::string() : "  " + std::string(TimeLeft);
    const auto Frame = static_cast<int>(ProgressBar(Done, Total, 0).size() + After.size());
    const int Width = Columns == 0 ? BarWidth : std::min(BarWidth, Columns - 1 - Frame);
    if (Width < NarrowestBar)
        return After.empty() ? std::string() : ProgressLine(Done, Total, Columns);
    return ProgressBar(Done, Total, Width) + After;
}

TProgress::TProgress(long long Total) : FTotal(Total), FOnTerminal(StandardErrorShowsBar()) {}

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
    // The rest of the line is erased: a wider bar may have been there.
    const std::optional<std::chrono::seconds> Left = FTimeLeft.Left(FDone, FTotal);
    const std::string Line = ProgressLine(FDone, FTotal, TerminalColumns(), Left ? TimeLeftText(*Left) : std::string());
    std::fprintf(stderr, "\r%s\033[K", Line.c_str());
    std::fflush(stderr);
    FShown = true;
    FLastDrawn = Now;
}
