#include "render/timeleft.h"

#include <utility>

namespace {

// Before then the files are being opened and the first bands started.
constexpr auto FirstEstimate = std::chrono::seconds(3);

} // namespace

TTimeLeft::TTimeLeft(TNow Now) : FNow(std::move(Now)), FStart(FNow()) {}

std::optional<std::chrono::seconds> TTimeLeft::Left(long long Done, long long Total) const
{
    const TClock::duration Elapsed = FNow() - FStart;
    if (Elapsed < FirstEstimate || Done <= 0 || Done >= Total)
        return std::nullopt;
    // The bands are alike in work: the rest goes at the pace so far. In
    // double, as the product of the nanoseconds and the bands may not fit
    // in 64 bits.
    const double Rest = std::chrono::duration<double>(Elapsed).count() * static_cast<double>(Total - Done) / static_cast<double>(Done);
    return std::chrono::seconds(static_cast<long long>(Rest + 0.5));
}

std::string TimeLeftText(std::chrono::seconds Left)
{
    if (Left < std::chrono::minutes(1))
        return "under a minute left";
    const long long Minutes = (Left.count() + 30) / 60;
    if (Minutes == 1)
        return "about a minute left";
    if (Minutes < 60)
        return "about " + std::to_string(Minutes) + " minutes left";
    return "about " + std::to_string(Minutes / 60) + " h " + std::to_string(Minutes % 60) + " min left";
}
