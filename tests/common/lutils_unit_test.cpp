#include "common/lutils_unit.h"

#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RealLimitCase {
    double Val, TheMin, TheMax, Expected;
    friend std::ostream &operator<<(std::ostream &Out, const RealLimitCase &C)
    {
        return Out << C.Val << " in " << C.TheMin << ".." << C.TheMax;
    }
};

class RealLimitToMinMax : public testing::TestWithParam<RealLimitCase> {};

TEST_P(RealLimitToMinMax, ClampsInTheSpecifiedOrder)
{
    const RealLimitCase &Case = GetParam();
    EXPECT_EQ(LimitToMinMax(Case.Val, Case.TheMin, Case.TheMax), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealLimitToMinMax,
    testing::Values(RealLimitCase{5, 1, 15, 5}, RealLimitCase{0.3, 1, 15, 1}, RealLimitCase{20, 1, 15, 15},
        RealLimitCase{1, 1, 15, 1}, RealLimitCase{15, 1, 15, 15},
        // Inverted bounds always give TheMax.
        RealLimitCase{3, 10, 5, 5}, RealLimitCase{7, 10, 5, 5}, RealLimitCase{12, 10, 5, 5}), PrintedCaseName<RealLimitCase>);

struct IntLimitCase {
    std::int64_t Val, TheMin, TheMax, Expected;
    friend std::ostream &operator<<(std::ostream &Out, const IntLimitCase &C)
    {
        return Out << C.Val << " in " << C.TheMin << ".." << C.TheMax;
    }
};

class IntLimitToMinMax : public testing::TestWithParam<IntLimitCase> {};

TEST_P(IntLimitToMinMax, ClampsInTheSpecifiedOrder)
{
    const IntLimitCase &Case = GetParam();
    EXPECT_EQ(LimitToMinMax(Case.Val, Case.TheMin, Case.TheMax), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntLimitToMinMax,
    testing::Values(IntLimitCase{300, 0, 255, 255}, IntLimitCase{-4, 0, 255, 0}, IntLimitCase{128, 0, 255, 128},
        IntLimitCase{3, 10, 5, 5}, IntLimitCase{INT64_MIN, -1, 1, -1}, IntLimitCase{INT64_MAX, -1, 1, 1}), PrintedCaseName<IntLimitCase>);

struct BetweenCase {
    double Val, TheMin, TheMax;
    bool Expected;
    friend std::ostream &operator<<(std::ostream &Out, const BetweenCase &C)
    {
        return Out << C.Val << " between " << C.TheMin << " and " << C.TheMax;
    }
};

class ComprisEntreTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(ComprisEntreTest, IsInclusiveInEitherOrder)
{
    const BetweenCase &Case = GetParam();
    EXPECT_EQ(ComprisEntre(Case.Val, Case.TheMin, Case.TheMax), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComprisEntreTest,
    testing::Values(BetweenCase{5, 10, 0, true}, BetweenCase{10, 0, 10, true}, BetweenCase{0, 10, 0, true},
        BetweenCase{10.5, 0, 10, false}, BetweenCase{-0.5, 10, 0, false}, BetweenCase{3, 3, 3, true}), PrintedCaseName<BetweenCase>);

TEST(Distance, IsEuclidean)
{
    EXPECT_EQ(Distance({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(Distance({3, 4}, {0, 0}), 5.0);
    EXPECT_EQ(Distance({1, 1}, {1, 1}), 0.0);
}

struct SegmentCase {
    const char *Name;
    TSimpleCoords2D P, E1, E2;
    double Expected;
    friend std::ostream &operator<<(std::ostream &Out, const SegmentCase &C) { return Out << C.Name; }
};

class DistancePointToSegmentTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(DistancePointToSegmentTest, MeasuresToTheClosedSegment)
{
    const SegmentCase &Case = GetParam();
    EXPECT_EQ(DistancePointToSegment(Case.P, Case.E1, Case.E2), Case.Expected);
    EXPECT_EQ(DistancePointToSegment(Case.P, Case.E2, Case.E1), Case.Expected) << "ends swapped";
}

INSTANTIATE_TEST_SUITE_P(Cases, DistancePointToSegmentTest,
    testing::Values(SegmentCase{"Abreast", {1, 3}, {0, 0}, {2, 0}, 3}, SegmentCase{"BeyondAnEnd", {5, 0}, {0, 0}, {2, 0}, 3},
        SegmentCase{"OnTheSegment", {1, 1}, {0, 0}, {2, 2}, 0},
        SegmentCase{"Degenerate", {0, 0}, {1, 0}, {1, 0}, 1},
        SegmentCase{"AbreastOfVertical", {4, 7}, {1, 0}, {1, 30}, 3},
        SegmentCase{"BeyondDiagonalEnd", {0, -4}, {3, 0}, {6, 4}, 5}),
    [](const testing::TestParamInfo<SegmentCase> &Info) { return std::string(Info.param.Name); });

} // namespace
