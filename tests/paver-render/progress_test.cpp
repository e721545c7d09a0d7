#include "paver-render/progress.h"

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

// As wide as the terminal leaves room for, its last column free, and left
// out rather than squeezed below ten marks.
TEST(ProgressLine, FitsTheTerminal)
{
    struct TCase {
        int Columns;
        const char *Expected;
    };
    for (const TCase &Case : {TCase{0, "[####################....................]  50%"},
             TCase{200, "[####################....................]  50%"},
             TCase{48, "[####################....................]  50%"},
             TCase{47, "[###################....................]  50%"}, TCase{30, "[###########...........]  50%"},
             TCase{18, "[#####.....]  50%"}, TCase{17, ""}, TCase{1, ""}})
        EXPECT_EQ(ProgressLine(1, 2, Case.Columns), Case.Expected) << Case.Columns << " columns";
}

// The time left after the bar, which gives way to it on a narrow terminal;
// the line never reaches the last column.
TEST(ProgressLine, ShowsTheTimeLeftWhereItFits)
{
    struct TCase {
        int Columns;
        const char *Expected;
    };
    for (const TCase &Case : {TCase{0, "[####################....................]  50%  about 3 minutes left"},
             TCase{70, "[####################....................]  50%  about 3 minutes left"},
             TCase{69, "[###################....................]  50%  about 3 minutes left"},
             TCase{40, "[#####.....]  50%  about 3 minutes left"}, TCase{39, "[###############................]  50%"},
             TCase{18, "[#####.....]  50%"}, TCase{17, ""}})
        EXPECT_EQ(ProgressLine(1, 2, Case.Columns, "about 3 minutes left"), Case.Expected) << Case.Columns << " columns";
}

} // namespace
