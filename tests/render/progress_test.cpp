/*
 * Checks the bar's text: Width cells with the done share of them, rounded down, marked '#', then
 * the percent, also rounded down, padded to three digits.
 */
#include "render/progress.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressBar, FillsInProportionAndRoundsDown)
{
    struct TCase {
        long long Done, Total;
        int Width;
        const char *Expected;
    };
    for (const TCase &Case : {TCase{0, 7, 10, "[..........]   0%"}, TCase{1, 3, 10, "[###.......]  33%"},
             TCase{999, 1000, 4, "[###.]  99%"}, TCase{1000, 1000, 4, "[####] 100%"}})
        EXPECT_EQ(ProgressBar(Case.Done, Case.Total, Case.Width), Case.Expected) << Case.Done << "/" << Case.Total;
}

} // namespace
