/*
 * These tests check CutAtAllMeetings, which cuts a whole list in one call, against
 * SplitAtIntersections cutting pair by pair. The inputs are random segments and arcs and offsets
 * of random stars. A TSink records each reported percent and can be set to abort after a given
 * number of Aborted() questions. The first test compares the two results by their cut ends and
 * total length, then checks that cutting again changes nothing. The second test aborts at several
 * points and checks that the call fails and leaves the list untouched.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/CamToleranceTest.h"
#include "support/RandomStar.h"
#include "cad/base/Settings.h"
#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/ChainOffset.h"
#include "cam/toolpath/CoincidentPieces.h"
#include "cam/toolpath/CutAtAllMeetings.h"
#include "cam/toolpath/SplitAtIntersections.h"

namespace {

using CutAtAllMeetingsTest = CamToleranceTest;

class TSink : public TProgressSink {
public:
    explicit TSink(int abortAfter = -1) : AbortAfter(abortAfter) {}
    void SetProgress(int percent) override { Progress.push_back(percent); }
    void PumpMessages() override {}
    // With AbortAfter at -1 this never aborts. Otherwise the first AbortAfter questions answer
    // false and every later one true, so 0 aborts at the very first question.
    bool Aborted() override { return AbortAfter >= 0 && ++Questions > AbortAfter; }

    int AbortAfter;
    int Questions = 0;
    std::vector<int> Progress;
};

// Starts fall in the 0..100 square, and each end lies within 15 of its start on each axis. Every
// third element (k % 3 == 0) gets a bulge in -1.5..1.5 and so is an arc. A fixed seed gives the
// same list on every run.
TChain Segments(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> position(0.0, 100.0);
    std::uniform_real_distribution<double> reach(-15.0, 15.0);
    std::uniform_real_distribution<double> bulge(-1.5, 1.5);
    TChain elements;
    for (int k = 0; k < count; ++k) {
        const TVect start{position(random), position(random)};
        elements.push_back(
            MakeElement(start, {start.X + reach(random), start.Y + reach(random)}, k % 3 == 0 ? bulge(random) : 0.0));
    }
    return elements;
}

std::vector<TVect> Ends(const TChain& pieces)
{
    std::vector<TVect> ends;
    for (const TChainElement& e : pieces) {
        ends.push_back(StartPoint(e));
        ends.push_back(EndPoint(e));
    }
    return ends;
}

// The points of one list that lie further than the reach from every point
// of the other.
int PointsApart(const std::vector<TVect>& from, const std::vector<TVect>& to, double reach)
{
    // This tries each pair of points. A count of 0 in both directions means every end of either
    // result has a partner in the other within the reach.
    return static_cast<int>(std::count_if(from.begin(), from.end(), [&](TVect p) {
        return std::none_of(to.begin(), to.end(), [&](TVect q) { return PointDistance(p, q) <= reach; });
    }));
}

double Length(const TChain& pieces)
{
    double length = 0.0;
    for (const TChainElement& e : pieces)
        length += ElementLength(e);
    return length;
}

} // namespace

TEST_F(CutAtAllMeetingsTest, CutsWhereCuttingPairByPairDoes)
{
    // Crossing segments and arcs, and the offsets of stars, whose pieces
    // cross each other and run back along themselves.
    std::vector<TChain> lists;
    for (const unsigned seed : {1u, 2u, 3u}) {
        lists.push_back(Segments(seed, 150));
        for (const double d : {-3.0, 3.0, 8.0}) {
            lists.push_back({});
            OffsetChain(RandomStar(seed, 60), lists.back(), d);
        }
    }
    for (std::size_t k = 0; k < lists.size(); ++k) {
        SCOPED_TRACE(k);
        TChain pairByPair = lists[k];
        ASSERT_TRUE(SplitAtIntersections(pairByPair));
        TChain atOnce = lists[k];
        TSink sink;
        // With 0 passed here, the reported percents must never fall and must end at 50. With 30 in
        // the abort test they must stay within 30..50.
        ASSERT_TRUE(CutAtAllMeetings(atOnce, sink, 0));
        DropCoincidentRepeats(atOnce);
        EXPECT_GT(atOnce.size(), lists[k].size());
        // Every cut of the one lies where the other cuts, within the reach
        // of the snapping; no stretch is lost or doubled.
        EXPECT_EQ(PointsApart(Ends(pairByPair), Ends(atOnce), 2.0 * SystemTol), 0);
        EXPECT_EQ(PointsApart(Ends(atOnce), Ends(pairByPair), 2.0 * SystemTol), 0);
        // The tolerance is relative, 1e-6 of the pair-by-pair length, so long random lists are not
        // held to an absolute bound.
        EXPECT_NEAR(Length(atOnce), Length(pairByPair), 1e-6 * Length(pairByPair));
        // Its pieces meet only at their ends: cut again, nothing changes.
        TChain again = atOnce;
        ASSERT_TRUE(SplitAtIntersections(again));
        EXPECT_EQ(again.size(), atOnce.size());
        ASSERT_FALSE(sink.Progress.empty());
        EXPECT_TRUE(std::is_sorted(sink.Progress.begin(), sink.Progress.end()));
        EXPECT_EQ(sink.Progress.back(), 50);
    }
}

TEST_F(CutAtAllMeetingsTest, AnAbortLeavesTheListAsItWas)
{
    const TChain list = Segments(4, 100);
    // These values abort at the first question, part way through, and late, and the call must fail
    // in every case.
    for (const int questions : {0, 50, 150}) {
        TChain cut = list;
        TSink sink(questions);
        EXPECT_FALSE(CutAtAllMeetings(cut, sink, 30));
        ASSERT_EQ(cut.size(), list.size());
        // Coordinates and bulge are compared with ==, so an aborted call must not even round any
        // value it touched.
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), list.begin(), [](const TChainElement& a, const TChainElement& b) {
            return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Bulge == b.Bulge;
        }));
        EXPECT_TRUE(std::all_of(sink.Progress.begin(), sink.Progress.end(), [](int p) { return p >= 30 && p <= 50; }));
    }
}
