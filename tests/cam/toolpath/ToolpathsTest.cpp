// Loops, contour passes and pockets on real outlines: the indexed walk
// against the plain one, the pass schedule and leads, and a pocket with an
// island holding a second island, checked for distance and kept as a picture.

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include "support/CamToleranceTest.h"
#include "support/ElementExpect.h"
#include "support/PassReference.h"
#include "support/RandomStar.h"
#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/ChainOffset.h"
#include "cam/chains/Chains.h"
#include "cam/toolpath/ElementDistance.h"
#include "cam/toolpath/LoopWalk.h"
#include "cam/toolpath/Loops.h"
#include "cam/toolpath/SplitAtIntersections.h"
#include "cam/toolpath/Toolpaths.h"
#include "support/ImageTestSupport.h"

namespace {

class ToolpathsTest : public CamToleranceTest {};

// The walk as written down: every continuation found by scanning the list.
class TScanPieces {
public:
    explicit TScanPieces(TChain pieces) : List(std::move(pieces)), Count(List.size()) {}
    std::size_t Size() const { return Count; }
    bool TakeFirst(TChainElement& e)
    {
        if (List.empty())
            return false;
        e = List.front();
        List.erase(List.begin());
        return true;
    }
    bool TakeNext(const TChainElement& current, TChainElement& next, double d)
    {
        return NextElementAtPoint(current, List, true, next, d);
    }

private:
    TChain List;
    std::size_t Count;
};

// Walks other pieces from its first message pump, as a progress report
// that lets the user start another pass would.
class TWalkWithin : public TProgressSink {
public:
    explicit TWalkWithin(const TChain& pieces) : Pieces(pieces) {}
    void SetProgress(int /*percent*/) override {}
    void PumpMessages() override
    {
        if (std::exchange(Walked, true))
            return;
        const TChain noSource;
        ExtractLoops(Pieces, noSource, Loops, true, 1.0);
    }
    bool Aborted() override { return false; }
    std::vector<TChain> Loops;

private:
    const TChain& Pieces;
    bool Walked = false;
};

class TAbortAfter : public TProgressSink {
public:
    explicit TAbortAfter(int pumps) : Left(pumps) {}
    void SetProgress(int /*percent*/) override {}
    void PumpMessages() override { --Left; }
    bool Aborted() override { return Left < 0; }

private:
    int Left;
};

TChain Rectangle(double x0, double y0, double x1, double y1)
{
    return {Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0)};
}

// A circle drawn as sides segments, round the origin.
TChain RegularPolygon(int sides, double radius)
{
    TChain polygon;
    for (int k = 0; k < sides; ++k) {
        const double a0 = 2 * std::numbers::pi * k / sides;
        const double a1 = 2 * std::numbers::pi * (k + 1) / sides;
        polygon.push_back(
            Line(radius * std::cos(a0), radius * std::sin(a0), radius * std::cos(a1), radius * std::sin(a1)));
    }
    return polygon;
}

TChain Circle(double cx, double cy, double r)
{
    return {Arc(cx + r, cy, cx - r, cy, 1), Arc(cx - r, cy, cx + r, cy, 1)};
}

double DistanceToChain(TVect p, const TChain& chain)
{
    double nearest = 1e300;
    for (const TChainElement& e : chain)
        nearest = std::min(nearest, DistanceToElement(p, e));
    return nearest;
}

void ExpectSameLoops(const std::vector<TChain>& a, const std::vector<TChain>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size()) << "loop " << k;
        for (std::size_t m = 0; m < a[k].size(); ++m)
            ASSERT_TRUE(EqualElements(a[k][m], b[k][m])) << "loop " << k << " element " << m;
    }
}

// The points along an element, arcs by their tessellation.
TPointList Samples(const TChainElement& e)
{
    TPointList points;
    if (IsStraight(e)) {
        for (int k = 0; k <= 10; ++k)
            points.push_back({e.X1 + (e.X2 - e.X1) * k / 10, e.Y1 + (e.Y2 - e.Y1) * k / 10});
    } else {
        TessellateBulgeArc(e, points);
    }
    return points;
}

void DrawChain(QPainter& painter, const TChain& chain, double scale, double height)
{
    QPainterPath path;
    bool first = true;
    for (const TChainElement& e : chain) {
        const TPointList points = Samples(e);
        for (const TVect p : points) {
            const QPointF q(p.X * scale, height - p.Y * scale);
            if (first)
                path.moveTo(q);
            else
                path.lineTo(q);
            first = false;
        }
    }
    painter.drawPath(path);
}

} // namespace

TEST_F(ToolpathsTest, IndexedWalkFindsTheLoopsOfThePlainWalk)
{
    std::vector<TChain> inputs;
    // The side each input was offset to, 0 for the grid inputs.
    std::vector<double> sides;
    // Split offsets of random stars, the walk's everyday input.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const TChain star = RandomStar(seed, 60);
        for (const double d : {1.5, -1.5, 4.0}) {
            TChain pieces;
            OffsetChain(star, pieces, d);
            ASSERT_TRUE(SplitAtIntersections(pieces));
            RemoveGougingElements(pieces, star, std::abs(d));
            inputs.push_back(pieces);
            sides.push_back(d);
        }
    }
    // Pieces between the points of a small grid: many branch points,
    // duplicates and pieces running straight back.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 4);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int n = 0; n < 6; ++n) {
        TChain pieces;
        for (int k = 0; k < 150; ++k) {
            const TVect a{double(coordinate(random)), double(coordinate(random))};
            const TVect b{double(coordinate(random)), double(coordinate(random))};
            if (EqualPoints(a, b))
                continue;
            const int bulge = kind(random);
            pieces.push_back(MakeElement(a, b, bulge == 0 ? 0.4 : bulge == 1 ? -0.4 : 0.0));
        }
        inputs.push_back(pieces);
        sides.push_back(0.0);
    }
    // The same with every end moved by under half the equality tolerance:
    // equal ends then lie on both sides of whole coordinates, where the
    // index's cells meet.
    std::uniform_real_distribution<double> jitter(-0.000024, 0.000024);
    const std::size_t grids = inputs.size();
    for (std::size_t n = grids - 3; n < grids; ++n) {
        TChain pieces = inputs[n];
        for (TChainElement& e : pieces) {
            e.X1 += jitter(random);
            e.Y1 += jitter(random);
            e.X2 += jitter(random);
            e.Y2 += jitter(random);
        }
        inputs.push_back(pieces);
        sides.push_back(0.0);
    }
    // Equality within the tolerance is not transitive: the last end equals
    // the starts of two pieces of the walk that are not equal to each other,
    // and the loop closes onto the first of them.
    const double tolerance = 0.00005;
    inputs.push_back({Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1, 2.2 * tolerance, 0),
                      Line(1.5 * tolerance, 0, 0, 1), Line(0, 1, 0.75 * tolerance, 0)});
    sides.push_back(0.0);
    const TChain noSource;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        for (const TLoopMode mode : {TLoopMode::Closed, TLoopMode::Open}) {
            for (const double d : {1.0, -1.0}) {
                SCOPED_TRACE("input " + std::to_string(k) + (mode == TLoopMode::Open ? " open" : " closed") +
                             " d " + std::to_string(d));
                TChain indexed = inputs[k];
                std::vector<TChain> fast;
                ASSERT_TRUE(mode == TLoopMode::Closed ? ExtractLoops(indexed, noSource, fast, true, d)
                                                      : ExtractLoopsOpen(indexed, noSource, true, fast, d));
                TScanPieces scan(inputs[k]);
                std::vector<TChain> plain;
                bool deadEnd = false;
                ASSERT_TRUE(WalkLoops(scan, noSource, plain, true, d, mode, DefaultProgressSink(), &deadEnd));
                if (deadEnd && mode == TLoopMode::Closed) {
                    // Walked again, as the closed walk is, on the pieces that can close.
                    plain.clear();
                    TScanPieces again(PiecesOnLoops(inputs[k]));
                    ASSERT_TRUE(WalkLoops(again, noSource, plain, true, d, mode, DefaultProgressSink()));
                }
                ExpectSameLoops(fast, plain);
                // A walk started from the progress report of another leaves both as they are.
                const TChain& other = inputs[(k + 1) % inputs.size()];
                TWalkWithin within(other);
                std::vector<TChain> outer;
                ASSERT_TRUE(mode == TLoopMode::Closed ? ExtractLoops(indexed, noSource, outer, true, d, within)
                                                      : ExtractLoopsOpen(indexed, noSource, true, outer, d, within));
                ExpectSameLoops(outer, plain);
                std::vector<TChain> alone;
                ASSERT_TRUE(ExtractLoops(other, noSource, alone, true, 1.0));
                ExpectSameLoops(within.Loops, alone);
                // Turning to the side the pieces were offset to, the walk finds loops.
                if (sides[k] * d > 0.0 && mode == TLoopMode::Closed) {
                    EXPECT_FALSE(fast.empty());
                }
            }
        }
    }
}

// Out along a piece and back along one whose end is 4e-5 off the start,
// equal within REAL_EPSILON, 10 from a source line: a loop around no area.
// Far from the origin its area, taken about the origin, weighed the gap
// times the distance and the loop was kept, as a sliver beside a pocket's
// ring.
TEST_F(ToolpathsTest, AWalkOutAndBackFarFromTheOriginEnclosesNoArea)
{
    for (const double far : {0.0, 1000.0}) {
        SCOPED_TRACE(far);
        const TChain source{Line(far - 10, far, far + 10, far)};
        TChain pieces{Line(far, far + 10, far + 0.01, far + 10), Line(far + 0.01, far + 10, far, far + 10.00004)};
        std::vector<TChain> loops;
        ASSERT_TRUE(ExtractLoops(pieces, source, loops, true, 10.0));
        EXPECT_TRUE(loops.empty());
    }
}

// Loops around the limit of enclosing area, thin triangles and lenses of
// two arcs (minor and major), near the origin and far from it: the answer
// is the exact area against the limit, whether bounds settle it or not.
TEST_F(ToolpathsTest, ALoopEnclosesAreaExactlyWhereItsAreaPassesTheLimit)
{
    const auto exactly = [](const TChain& loop) {
        double twiceArea = 0.0;
        double length = 0.0;
        for (const TChainElement& e : loop) {
            twiceArea += (e.X1 - loop[0].X1) * (e.Y2 - loop[0].Y1) - (e.X2 - loop[0].X1) * (e.Y1 - loop[0].Y1);
            const double chord = std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
            length += chord;
            const double sweep = 4.0 * std::atan(e.Bulge);
            if (std::sin(sweep / 2.0) != 0.0)
                twiceArea += chord * chord / (4.0 * std::pow(std::sin(sweep / 2.0), 2)) * (sweep - std::sin(sweep));
        }
        return std::abs(twiceArea) > 2.0 * SystemTol * length;
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int enclosing = 0;
    int runs = 0;
    for (int n = 0; n < 4000; ++n) {
        const double far = n % 2 == 0 ? 0.0 : 5000.0;
        const TVect a{far + unit(random), far + unit(random)};
        const double length = 0.01 + 10.0 * unit(random);
        const double angle = 2.0 * std::numbers::pi * unit(random);
        const TVect b{a.X + length * std::cos(angle), a.Y + length * std::sin(angle)};
        // About the width at which the area meets the limit, times 0.2 to 5,
        // as often below as above.
        const double share = std::exp(std::log(0.2) + 2.0 * std::log(5.0) * unit(random));
        TChain loop;
        if (n % 3 == 0) {
            const double height = share * 4.0 * SystemTol;
            const TVect apex{(a.X + b.X) / 2.0 - std::sin(angle) * height, (a.Y + b.Y) / 2.0 + std::cos(angle) * height};
            loop = {MakeElement(a, b), MakeElement(b, apex), MakeElement(apex, a)};
        } else {
            // Back on the other side of the chord, or round a major arc.
            const double bulge = share * 3.0 * SystemTol / length;
            const double back = n % 3 == 1 ? bulge : -(1.0 + 50.0 * unit(random));
            loop = {MakeElement(a, b, bulge), MakeElement(b, a, back)};
        }
        const bool expected = exactly(loop);
        ++runs;
        enclosing += expected ? 1 : 0;
        EXPECT_EQ(loopwalk::EnclosesArea(loop), expected) << n;
        EXPECT_EQ(loopwalk::EnclosesArea(std::span<const TChainElement>(loop).first(loop.size() - 1), &loop.back()),
                  expected)
            << n;
    }
    // Both answers are met often.
    EXPECT_GT(enclosing, runs / 4);
    EXPECT_LT(enclosing, runs * 9 / 10);
}

TEST_F(ToolpathsTest, ContourPassesLeadsAndOpenChains)
{
    TContourJob job;
    job.Side = 1;
    job.StockXY = 2.0;
    job.RoughCuts = 2;
    job.FinishCuts = 1;
    job.RoughSize = 1.0;
    job.FinishSize = 0.5;
    EXPECT_EQ(ContourPassOffsets(job), (std::vector<double>{3.5, 2.5, 2.0}));

    // "Right" cuts inside the counter-clockwise square, one loop per pass at its offset.
    const TChain square = Rectangle(0, 0, 20, 20);
    std::vector<TChain> loops;
    ASSERT_EQ(ContourToolpath(square, job, loops), TCamFailure::None);
    ASSERT_EQ(loops.size(), 3u);
    const double offsets[] = {3.5, 2.5, 2.0};
    for (std::size_t k = 0; k < loops.size(); ++k) {
        EXPECT_TRUE(IsChainClosed(loops[k]));
        for (const TChainElement& e : loops[k])
            EXPECT_NEAR(DistanceToChain(StartPoint(e), square), offsets[k], 1e-9);
    }

    // "Left" with an arc lead-in and a line lead-out: the arc arrives along
    // the loop's first direction, the line leaves square to its last one.
    job.Side = -1;
    job.RoughCuts = 1;
    job.FinishCuts = 0;
    job.LeadIn = TLead::Arc;
    job.LeadOut = TLead::Line;
    loops.clear();
    ASSERT_EQ(ContourToolpath(square, job, loops), TCamFailure::None);
    ASSERT_EQ(loops.size(), 1u);
    const TChain& led = loops.front();
    ASSERT_EQ(led.size(), 4u + 4u + 2u);
    const TVect start = StartPoint(led[1]);
    EXPECT_TRUE(EqualPoints(EndPoint(led.front()), start));
    EXPECT_NEAR(std::abs(led.front().Bulge), std::tan(std::numbers::pi / 8), 1e-12);
    const TVect arrive = NormalizeVect(StartTangent(MakeElement(EndPoint(led.front()), StartPoint(led.front()),
                                                                -led.front().Bulge)));
    const TVect along = NormalizeVect(StartTangent(led[1]));
    EXPECT_NEAR(arrive.X, -along.X, 1e-9);
    EXPECT_NEAR(arrive.Y, -along.Y, 1e-9);
    // The lead-in starts outside the part, on the compensation side.
    EXPECT_GT(DistanceToChain(StartPoint(led.front()), square), 2.0);
    EXPECT_FALSE(PointInChain(square, StartPoint(led.front())));
    EXPECT_NEAR(ElementLength(led.back()), 5.0, 1e-9);
    const TVect leave = StartTangent(MakeElement(EndPoint(led[8]), StartPoint(led[8]), -led[8].Bulge));
    EXPECT_NEAR(DotProduct(SubVect(EndPoint(led.back()), StartPoint(led.back())), leave), 0.0, 1e-9);

    // An open chain gives an open path on the chosen side.
    const TChain corner{Line(0, 0, 10, 0), Line(10, 0, 10, 10)};
    job.LeadIn = TLead::Off;
    job.StockXY = 1.0;
    loops.clear();
    ASSERT_EQ(ContourToolpath(corner, job, loops), TCamFailure::None);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FALSE(IsChainClosed(loops.front()));
    EXPECT_TRUE(EqualPoints(StartPoint(loops.front().front()), {0, -1}));
    EXPECT_TRUE(EqualPoints(EndPoint(loops.front().back()), {11, 10}));

    // Without a side the chains themselves are the path.
    job.Side = 0;
    job.Reverse = true;
    loops.clear();
    ASSERT_EQ(ContourToolpath(square, job, loops), TCamFailure::None);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(EqualPoints(StartPoint(loops.front().front()), {0, 0}));
    EXPECT_TRUE(EqualPoints(EndPoint(loops.front().front()), {0, 20}));
}

// A fillet whose radius exceeds the offset by 6e-5 has an offset 9.4e-5
// long, which the splitting drops as shorter than SystemTol: the offsets of
// its neighbours were left 8.5e-5 apart, too far for the walk to join, and
// the loop was lost. It is left out and its neighbours meet, wherever the
// fillet stands in the chain, first and last too.
TEST_F(ToolpathsTest, AnArcWhoseOffsetShrinksBelowSystemTolLeavesNoGap)
{
    const double r = 1.0 + 6e-5;
    const TChain rounded{Line(0, 0, 20 - r, 0), Arc(20 - r, 0, 20, r, BulgeOfSweepDegrees(90)), Line(20, r, 20, 10),
                         Line(20, 10, 0, 10), Line(0, 10, 0, 0)};
    for (std::size_t first = 0; first < rounded.size(); ++first) {
        SCOPED_TRACE(first);
        TChain chain(rounded.begin() + static_cast<std::ptrdiff_t>(first), rounded.end());
        chain.insert(chain.end(), rounded.begin(), rounded.begin() + static_cast<std::ptrdiff_t>(first));
        std::vector<TChain> loops;
        ASSERT_EQ(OffsetPass(chain, 1.0, loops), TCamFailure::None);
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_NEAR(ChainSignedArea(loops.front()), 18.0 * 8.0, 1e-3);
    }
}

TEST_F(ToolpathsTest, PocketAroundAnIslandAndInsideTheIslandsOwnHole)
{
    // An outer square, a square island, and inside the island a round hole
    // (an island of the island), all picked counter-clockwise.
    const TChain outer = Rectangle(0, 0, 100, 100);
    const TChain island = Rectangle(30, 30, 70, 70);
    const TChain hole = Circle(50, 50, 10);
    const std::vector<TChain> chains{island, outer, hole};

    std::vector<TPocketGroup> groups = FindOuterChains(chains);
    FindIslands(chains, groups);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups.front().size(), 3u);
    EXPECT_EQ(groups.front()[0].Chain, 1);
    EXPECT_EQ(groups.front()[1].Depth, 1);
    EXPECT_EQ(groups.front()[2].Depth, 2);

    TPocketJob job;
    job.OffsetRadius = 1.5f;
    job.StepOverPercent = 50.0;
    std::vector<TPocketToolpath> toolpaths;
    ASSERT_EQ(PocketToolpaths(chains, job, toolpaths), TCamFailure::None);
    ASSERT_EQ(toolpaths.size(), 1u);
    const std::vector<TChain>& paths = toolpaths.front().Paths;
    ASSERT_FALSE(paths.empty());

    // Every point of every ring and link keeps the tool radius from the
    // outline; none runs over the island, and the hole is cleared too.
    const TChain source = GroupElements(groups.front(), chains);
    bool inHole = false;
    std::size_t elements = 0;
    for (const TChain& path : paths) {
        for (std::size_t k = 0; k < path.size(); ++k) {
            if (k > 0) {
                ASSERT_TRUE(EqualPoints(EndPoint(path[k - 1]), StartPoint(path[k])));
            }
            for (const TVect p : Samples(path[k])) {
                ASSERT_GE(DistanceToChain(p, source), 1.5 - DISTANCE_SLACK) << p.X << " " << p.Y;
                ASSERT_FALSE(PointInChain(island, p) && !PointInChain(hole, p)) << p.X << " " << p.Y;
                inHole = inHole || PointInChain(hole, p);
            }
            ++elements;
        }
    }
    EXPECT_TRUE(inHole);
    // The rings around the island cannot be reached from those in the hole
    // without crossing the island: at least two paths.
    EXPECT_GE(paths.size(), 2u);

    // Each pass keeps exactly its own offset.
    std::vector<TChain> loops;
    for (const double d : {1.5, 6.0, 12.0}) {
        ASSERT_EQ(ComputePocketPass(groups.front(), chains, source, d, loops), TCamFailure::None);
        ASSERT_FALSE(loops.empty());
        for (const TChain& loop : loops) {
            for (const TChainElement& e : loop)
                EXPECT_GE(DistanceToChain(StartPoint(e), source), d - DISTANCE_SLACK);
        }
    }

    // The picture: outline black, paths blue.
    const double scale = 6.0;
    QImage image(620, 620, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(10, -10);
        painter.setPen(QPen(Qt::black, 2));
        for (const TChain& chain : chains)
            DrawChain(painter, chain, scale, 620);
        painter.setPen(QPen(Qt::blue, 1));
        for (const TChain& path : paths)
            DrawChain(painter, path, scale, 620);
    }
    EXPECT_TRUE(imagetest::SaveTestImage(image, "cam/pocket-island-hole.png"));
    // Blue fills the band between the outer square and the island, and the
    // hole; the island's body between its edge and the hole stays white.
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_GT(imagetest::CountPixels(image, QRect(20, 20, 150, 150), blue), 1000);
    EXPECT_GT(imagetest::CountPixels(image, QRect(300, 300, 20, 20), blue), 20);
    EXPECT_EQ(imagetest::CountPixels(image, QRect(200, 200, 60, 60), blue), 0);
    EXPECT_GT(elements, 100u);

    // Two more outlines that cross, as letters set too close do: each starts
    // inside the other, so neither is an outline nor an island of one. The
    // pocket cut the square and left both uncut without a word.
    const std::vector<TChain> crossing{outer, Rectangle(120, 0, 140, 20), Rectangle(135, 5, 150, 25)};
    std::vector<TPocketToolpath> refused;
    EXPECT_EQ(PocketToolpaths(crossing, job, refused), TCamFailure::LostLoop);
}

TEST_F(ToolpathsTest, LinksStopAtIslandsAndPocketsRefuseWhatWouldNotEnd)
{
    // Two rings either side of an island: the straight link would cross it.
    const TChain left = Rectangle(0, 0, 10, 10);
    const TChain right = Rectangle(30, 0, 40, 10);
    const TChain far = Rectangle(80, 0, 90, 10);
    const TChain island = Rectangle(15, -5, 25, 15);
    std::vector<TChain> rings{left, far, right};
    std::vector<TChain> paths = LinkChainsNearest(rings, island, {}, 1.0);
    EXPECT_TRUE(rings.empty());
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].size(), 4u);
    // Right and far are joined by a link.
    ASSERT_EQ(paths[1].size(), 9u);
    ExpectElements({paths[1][4]}, {{30, 0, 80, 0, 0}});

    rings = {left, right};
    paths = LinkChainsNearest(rings, {}, {}, 1.0);
    ASSERT_EQ(paths.size(), 1u);
    ExpectElements({paths[0][4]}, {{0, 0, 30, 0, 0}});

    // A link that crosses nothing but passes an island nearer than the
    // tool's radius (less the slack) gouges it: a new path begins.
    const TChain beside = Rectangle(15, 0.5, 25, 9);
    rings = {left, right};
    EXPECT_EQ(LinkChainsNearest(rings, beside, {}, 0.5).size(), 1u);
    rings = {left, right};
    EXPECT_EQ(LinkChainsNearest(rings, beside, {}, 2.0).size(), 2u);

    // A step of 0, from the step-over or from the tool, is refused.
    TPocketJob job;
    job.OffsetRadius = 1.5f;
    job.StepOverPercent = 0.0;
    std::vector<TPocketToolpath> toolpaths;
    EXPECT_EQ(PocketToolpaths({left}, job, toolpaths), TCamFailure::StepOverZero);
    job.StepOverPercent = 50.0;
    job.OffsetRadius = 0.0f;
    EXPECT_EQ(PocketToolpaths({left}, job, toolpaths), TCamFailure::StepOverZero);
    EXPECT_TRUE(toolpaths.empty());

    // Esc in the middle of a walk stops it, and so the pocket and the contour.
    const TChain star = RandomStar(3, 200);
    TChain pieces;
    OffsetChain(star, pieces, 0.5);
    ASSERT_TRUE(SplitAtIntersections(pieces));
    TAbortAfter walking(5);
    std::vector<TChain> walked;
    EXPECT_FALSE(ExtractLoops(pieces, star, walked, true, 0.5, walking));
    job.OffsetRadius = 0.1f;
    TAbortAfter abort(30);
    EXPECT_EQ(PocketToolpaths({star}, job, toolpaths, abort), TCamFailure::Aborted);
    TContourJob contour;
    contour.Side = 1;
    contour.StockXY = 1.0;
    TAbortAfter soon(3);
    std::vector<TChain> loops;
    EXPECT_EQ(ContourToolpath(star, contour, loops, soon), TCamFailure::Aborted);

    // Finishing passes write the earlier finishing rings again.
    job.OffsetRadius = 1.0f;
    job.FinishCuts = 2;
    job.FinishSize = 0.5;
    toolpaths.clear();
    ASSERT_EQ(PocketToolpaths({Rectangle(0, 0, 20, 20)}, job, toolpaths), TCamFailure::None);
    ASSERT_EQ(toolpaths.front().FinishWrites.size(), 2u);
    EXPECT_EQ(toolpaths.front().FinishWrites[0].size(), 1u);
    EXPECT_EQ(toolpaths.front().FinishWrites[1].size(), 2u);
    EXPECT_NEAR(toolpaths.front().FinishWrites[1][1].front().Y1, 1.0, 1e-9);
    EXPECT_NEAR(toolpaths.front().Paths.back().back().Y2, 2.0, 1e-9);
}

TEST_F(ToolpathsTest, AWalkThatRunsIntoADeadEndIsWalkedAgainWithoutThePiecesThatCannotClose)
{
    // The inward offset of a star of 1000 points leaves stubs at its
    // corners too shallow to gouge; the first walk turns into one and loses
    // the pieces it took. The pieces that can close make the loop.
    const TChain star = RandomStar(27, 1000);
    std::vector<TChain> loops;
    EXPECT_EQ(OffsetPass(star, 0.3, loops), TCamFailure::None);
    EXPECT_TRUE(PassAgreesWithClipper(TRegion{star, {}}, 0.3, loops));

    // Of a stub, a piece leading to it, a loop and a piece leading off it,
    // only the loop can close.
    const TChain pieces{Line(-2, 0, 0, 0), Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1, 0, 0),
                        Line(1, 1, 1, 3), Line(5, 5, 6, 6)};
    ExpectSameElements(PiecesOnLoops(pieces), {pieces[1], pieces[2], pieces[3]});
}

TEST_F(ToolpathsTest, APocketRingJustInsideAPolygonsInradiusSettles)
{
    // The last ring of a pocket in a circle drawn as 100 segments: each
    // side's offset runs through a disc of radius 2e-4 round the centre,
    // where all of them cross each other. Pieces too short to keep must be
    // dropped there, or cutting them makes ever more of them.
    const std::vector<TChain> chains{RegularPolygon(100, 0.8)};
    std::vector<TPocketGroup> groups = FindOuterChains(chains);
    std::vector<TChain> loops;
    EXPECT_EQ(ComputePocketPass(groups.front(), chains, chains.front(), 0.79943760931491847, loops), TCamFailure::None);
}

TEST_F(ToolpathsTest, AContourInsideACircleAsWideAsTheToolHasNothingToCut)
{
    // A circle drawn as 360 segments: inside it, at its radius, the offsets
    // of its sides cross in a disc of radius 4e-5 round the centre, where
    // their cutting did not settle and the pass was refused after half a
    // minute.
    std::vector<TChain> loops;
    EXPECT_EQ(OffsetPass(RegularPolygon(360, 1.0), 1.0, loops), TCamFailure::None);
    EXPECT_TRUE(loops.empty());
}

TEST_F(ToolpathsTest, ARingRoundTheCentreOfFinelyDividedRoundsIsFound)
{
    // Where a pass comes within a hair of the centre of a curve drawn as
    // many segments, the offset of every segment crosses hundreds of
    // others. Cut pair by pair, a circle drawn as 720 segments, 0.005
    // inside its inradius, gave no loop and no word of it; a square whose
    // corners are rounded by 250 segments each, 0.01 short of their
    // centres, was refused after fifty seconds.
    struct TCase {
        TChain Outline;
        double D;
        double Area;
        double Slack;
    };
    const int sides = 720;
    const double inradius = 2.0 * std::cos(std::numbers::pi / sides) - 1.995;
    std::vector<TVect> points;
    const TVect centres[] = {{15, 15}, {5, 15}, {5, 5}, {15, 5}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= 250; ++k) {
            const double a = std::numbers::pi / 2 * (corner + k / 250.0);
            points.push_back({centres[corner].X + 5 * std::cos(a), centres[corner].Y + 5 * std::sin(a)});
        }
    }
    TChain rounded;
    for (std::size_t k = 0; k < points.size(); ++k)
        rounded.push_back(MakeElement(points[k], points[(k + 1) % points.size()]));
    const TCase cases[] = {
        {RegularPolygon(sides, 2.0), 1.995, sides * inradius * inradius * std::tan(std::numbers::pi / sides), 2e-6},
        // A square 10.02 wide whose corners are rounded by radius 0.01.
        {rounded, 4.99, 10.02 * 10.02 - (4.0 - std::numbers::pi) * 0.01 * 0.01, 1e-3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.D);
        std::vector<TChain> loops;
        ASSERT_EQ(OffsetPass(c.Outline, c.D, loops), TCamFailure::None);
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_NEAR(ChainSignedArea(loops.front()), c.Area, c.Slack);
        const auto nearest = [&](TVect p) {
            double distance = std::numeric_limits<double>::infinity();
            for (const TChainElement& e : c.Outline)
                distance = std::min(distance, DistanceToElement(p, e));
            return distance;
        };
        for (const TChainElement& e : loops.front())
            ASSERT_GE(nearest(StartPoint(e)), c.D - SystemTol);
    }
}

TEST_F(ToolpathsTest, APocketWhoseIslandsReachOutAcrossItsOutlineEndsWhereItsInsideDoes)
{
    // A part-library symbol: a square with three circles on its sides. The
    // last rings find no room inside the square, while the circles' offsets
    // still run outside it, where there is nothing to pocket.
    const double top = 10.356100082397461;
    const double bottom = -4.6438994407653809;
    const double upper = 5.3561005592346191;
    const double lower = 0.35610038042068481;
    const TChain square{Line(5, top, 5, bottom), Line(5, bottom, 20, bottom), Line(20, bottom, 20, top),
                        Line(20, top, 5, top)};
    const auto circle = [](double x, double y) {
        return TChain{MakeElement({x + 1, y}, {x - 1, y}, 1.0), MakeElement({x - 1, y}, {x + 1, y}, 1.0)};
    };
    const std::vector<TChain> chains{square, circle(5, upper), circle(5, lower), circle(20, lower)};
    TPocketJob job;
    job.OffsetRadius = 0.17f;
    job.StepOverPercent = 40.0;
    std::vector<TPocketToolpath> toolpaths;
    ASSERT_EQ(PocketToolpaths(chains, job, toolpaths), TCamFailure::None);
    ASSERT_EQ(toolpaths.size(), 1u);
    TRegion region{square, {}};
    for (std::size_t k = 1; k < chains.size(); ++k) {
        region.Islands.push_back(chains[k]);
        ReverseChain(region.Islands.back());
    }
    const TPocketCheck check = CheckPocket(region, job.OffsetRadius, toolpaths.front().Paths);
    EXPECT_LT(check.UncoveredShare(), 1e-3) << check.Describe();
    EXPECT_EQ(check.Gouges, 0) << check.Describe();
}

TEST_F(ToolpathsTest, APassThatLosesItsLoopWhereTheToolHasRoomIsReported)
{
    // A SystemTol coarser than the drawing's detail: the split drops every
    // piece of the offset of a circle drawn as 100 segments, inside and out.
    SystemTol = 0.1;
    const TChain circle = RegularPolygon(100, 1.0);
    std::vector<TChain> loops;
    for (const double d : {-1.0, 0.3}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(OffsetPass(circle, d, loops), TCamFailure::LostLoop);
        EXPECT_TRUE(loops.empty());
    }
    TContourJob contour;
    contour.Side = -1;
    contour.OffsetRadius = 1.0f;
    EXPECT_EQ(ContourToolpath(circle, contour, loops), TCamFailure::LostLoop);
    TPocketJob pocket;
    pocket.OffsetRadius = 0.3f;
    std::vector<TPocketToolpath> toolpaths;
    EXPECT_EQ(PocketToolpaths({circle}, pocket, toolpaths), TCamFailure::LostLoop);
    SystemTol = 0.0001;

    // No room for the tool is no loss: a tool wider than the square, and
    // one exactly as wide as a slot, whose path down the middle and back
    // encloses nothing.
    for (const double d : {6.0, 1.0}) {
        SCOPED_TRACE(d);
        loops.clear();
        EXPECT_EQ(OffsetPass(Rectangle(0, 0, 10, d == 1.0 ? 2 : 10), d, loops), TCamFailure::None);
        EXPECT_TRUE(loops.empty());
    }
    const TChain outline = Rectangle(0, 0, 10, 10);
    const TPreparedSource square(outline);
    EXPECT_TRUE(LeavesRoomForTool({MakeElement({1, 1}, {9, 1})}, square, 1.0));
    EXPECT_FALSE(LeavesRoomForTool({MakeElement({5, 1}, {5, 9})}, square, 5.0));
}
