/*
 * Small numeric helpers and plane distances: clamping, an inclusive between-test, point-to-point
 * and point-to-segment distance. DistancePointToSegment projects the point onto the segment's
 * line. If ComprisEntre puts that foot inside the segment's bounding box, it measures to the foot.
 * Otherwise it takes the nearer end through Distance.
 */
#include "common/lutils_unit.h"

// On a tie Max gives A and Min gives B. With a NaN both comparisons fail, so each returns B.
double Max(double A, double B) { return A >= B ? A : B; }
double Min(double A, double B) { return A < B ? A : B; }
std::int64_t Max(std::int64_t A, std::int64_t B) { return A >= B ? A : B; }
std::int64_t Min(std::int64_t A, std::int64_t B) { return A < B ? A : B; }

double LimitToMinMax(double TheVal, double TheMin, double TheMax)
{
    // Example: LimitToMinMax(12, 0, 10) takes Max(0, 12) = 12, then Min(10, 12) = 10.
    return Min(TheMax, Max(TheMin, TheVal));
}

std::int64_t LimitToMinMax(std::int64_t TheVal, std::int64_t TheMin, std::int64_t TheMax)
{
    return Min(TheMax, Max(TheMin, TheVal));
}

bool ComprisEntre(double Val, double TheMin, double TheMax)
{
    if (Val < Min(TheMin, TheMax))
        return false;
    if (Val > Max(TheMin, TheMax))
        return false;
    return true;
}

double Distance(TSimpleCoords2D A, TSimpleCoords2D B)
{
    const TExtended DX = B.X - A.X;
    const TExtended DY = B.Y - A.Y;
    return static_cast<double>(Sqrt(DX * DX + DY * DY));
}

double DistancePointToSegment(TSimpleCoords2D ThePoint, TSimpleCoords2D TheSegExt1, TSimpleCoords2D TheSegExt2)
{
    // Every TExtended below is an extended intermediate; every double is a
    // value the algorithm stores, and so rounds.
    const TSimpleCoords2D P2{TheSegExt2.X - TheSegExt1.X, TheSegExt2.Y - TheSegExt1.Y};
    const double ASquare = static_cast<double>(P2.X * P2.X + P2.Y * P2.Y);

    // A segment whose ends coincide has ASquare 0 and leaves U at 0, so the foot is the first end
    // and the bounding-box test below passes on that single point.
    double U = 0;
    if (ASquare != 0)
        U = static_cast<double>(((ThePoint.X - TheSegExt1.X) * P2.X + (ThePoint.Y - TheSegExt1.Y) * P2.Y) / ASquare);

    const double X = static_cast<double>(U * P2.X + TheSegExt1.X);
    const double Y = static_cast<double>(U * P2.Y + TheSegExt1.Y);

    const double X1 = static_cast<double>(TheSegExt1.X);
    const double X2 = static_cast<double>(TheSegExt2.X);
    const double Y1 = static_cast<double>(TheSegExt1.Y);
    const double Y2 = static_cast<double>(TheSegExt2.Y);
    // The foot lies on the segment's line, so being inside its bounding box means being on the
    // segment. For the point (6,3), U is 1.5 and the foot (6,0) fails, so the result is the
    // distance to (4,0), sqrt(13).
    if (ComprisEntre(X, Min(X1, X2), Max(X1, X2)) && ComprisEntre(Y, Min(Y1, Y2), Max(Y1, Y2))) {
        const double DX = static_cast<double>(X - ThePoint.X);
        const double DY = static_cast<double>(Y - ThePoint.Y);
        // DX and DY were rounded to double first and are only then squared in extended, keeping
        // the rounding steps fixed.
        const TExtended ExtendedDX = DX;
        const TExtended ExtendedDY = DY;
        return static_cast<double>(Sqrt(ExtendedDX * ExtendedDX + ExtendedDY * ExtendedDY));
    }
    return Min(Distance(ThePoint, TheSegExt1), Distance(ThePoint, TheSegExt2));
}
