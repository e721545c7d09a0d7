#include "render/timeleft.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test moves it.
struct TFakeClock {
    TTimeLeft::TClock::time_point Now{};

    TTimeLeft::TNow Reader()
    {
        return [this] { return Now; };
    }
};

// The rest at the pace so far: a tenth done in 20 s leaves 180 s; none in
// the first 3 s, with nothing done, or when all is done.
TEST(TimeLeft, IsTheRestAtThePaceSoFar)
{
    struct TCase {
        std::chrono::milliseconds Elapsed;
        long long Done, Total;
        std::optional<std::chrono::seconds> Expected;
    };
    for (const TCase &Case : {TCase{20s, 10, 100, 180s}, TCase{20s, 50, 100, 20s}, TCase{90s, 3, 4, 30s}, TCase{3s, 1, 3, 6s},
             TCase{1001ms, 1, 1000, std::nullopt}, TCase{2999ms, 1, 2, std::nullopt}, TCase{60s, 0, 100, std::nullopt},
             TCase{60s, 100, 100, std::nullopt}, TCase{10s, 3, 10, 23s}, TCase{10s, 7, 10, 4s}}) {
        TFakeClock Clock;
        const TTimeLeft Estimate(Clock.Reader());
        Clock.Now += Case.Elapsed;
        EXPECT_EQ(Estimate.Left(Case.Done, Case.Total), Case.Expected) << Case.Done << "/" << Case.Total << " after " << Case.Elapsed.count() << " ms";
    }
}

// The pace is the whole render's: a render of hours, and one of many bands.
TEST(TimeLeft, HoldsLongRendersOfManyBands)
{
    TFakeClock Clock;
    const TTimeLeft Estimate(Clock.Reader());
    Clock.Now += 2h;
    EXPECT_EQ(Estimate.Left(1'000'000'000, 4'000'000'000), 6h);
}

TEST(TimeLeftText, RoundsToMinutesAndHours)
{
    struct TCase {
        std::chrono::seconds Left;
        const char *Expected;
    };
    for (const TCase &Case : {TCase{0s, "under a minute left"}, TCase{59s, "under a minute left"}, TCase{60s, "about a minute left"},
             TCase{89s, "about a minute left"}, TCase{90s, "about 2 minutes left"}, TCase{180s, "about 3 minutes left"},
             TCase{3569s, "about 59 minutes left"}, TCase{3570s, "about 1 h 0 min left"}, TCase{7500s, "about 2 h 5 min left"}})
        EXPECT_EQ(TimeLeftText(Case.Left), Case.Expected) << Case.Left.count() << " s";
}

} // namespace
