/*
 * Test helpers for chains. They build lines, arcs and a square, check that every coordinate and
 * bulge is finite, and compare a chain against expected elements, either within a tolerance or bit
 * for bit. Both comparisons first assert that the counts match, then trace each element's index so
 * that a failing field names its position.
 */
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cam/chains/ChainElement.h"

// An element as the tests write them down: start, end and bulge.
struct TExpected {
    double X1, Y1, X2, Y2, Bulge;
};

inline constexpr double GEOMETRY_TOLERANCE = 1e-9;

inline double BulgeOfSweepDegrees(double degrees)
{
    // Bulge is the tangent of a quarter of the sweep: 180 degrees gives tan(pi/4) = 1, a half
    // circle.
    return std::tan(degrees * std::numbers::pi / 180.0 / 4.0);
}

inline void ExpectElements(const TChain& actual, const std::vector<TExpected>& expected,
                           double tolerance = GEOMETRY_TOLERANCE)
{
    // ASSERT returns from the function on a count mismatch, so the loop never indexes past either
    // chain.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("element " + std::to_string(k));
        EXPECT_NEAR(actual[k].X1, expected[k].X1, tolerance);
        EXPECT_NEAR(actual[k].Y1, expected[k].Y1, tolerance);
        EXPECT_NEAR(actual[k].X2, expected[k].X2, tolerance);
        EXPECT_NEAR(actual[k].Y2, expected[k].Y2, tolerance);
        EXPECT_NEAR(actual[k].Bulge, expected[k].Bulge, tolerance);
    }
}

// The same elements to the bit, as two ways to one result must give.
inline void ExpectSameElements(const TChain& actual, const TChain& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("element " + std::to_string(k));
        EXPECT_EQ(actual[k].X1, expected[k].X1);
        EXPECT_EQ(actual[k].Y1, expected[k].Y1);
        EXPECT_EQ(actual[k].X2, expected[k].X2);
        EXPECT_EQ(actual[k].Y2, expected[k].Y2);
        EXPECT_EQ(actual[k].Bulge, expected[k].Bulge);
    }
}

inline TChainElement Line(double x1, double y1, double x2, double y2)
{
    return MakeElement({x1, y1}, {x2, y2});
}

inline TChainElement Arc(double x1, double y1, double x2, double y2, double bulge)
{
    return MakeElement({x1, y1}, {x2, y2}, bulge);
}

inline bool AllFinite(const TChain& chain)
{
    // Any NaN or infinity in any field fails the chain, and an empty chain counts as finite.
    for (const TChainElement& e : chain) {
        if (!std::isfinite(e.X1) || !std::isfinite(e.Y1) || !std::isfinite(e.X2) || !std::isfinite(e.Y2) ||
            !std::isfinite(e.Bulge))
            return false;
    }
    return true;
}

// The square (0,0)-(10,10), counter-clockwise from the origin.
inline TChain Square10()
{
    return {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
}
