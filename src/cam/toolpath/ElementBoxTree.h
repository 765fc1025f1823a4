#pragma once

// Axis-aligned boxes of elements and a static box hierarchy over them, so
// that the routines that compare every element with every other one only
// look at the pairs that can meet.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "cam/chains/ChainElement.h"

struct TElementBox {
    double MinX = 0.0;
    double MinY = 0.0;
    double MaxX = 0.0;
    double MaxY = 0.0;
};

// Grows the box to hold the point.
inline void IncludeInBox(TElementBox& box, TVect p)
{
    box.MinX = std::min(box.MinX, p.X);
    box.MinY = std::min(box.MinY, p.Y);
    box.MaxX = std::max(box.MaxX, p.X);
    box.MaxY = std::max(box.MaxY, p.Y);
}

// The tight box of an arc whose centre and radius are already known (its
// end points and the extreme points of the circle that the arc passes).
// Inline, as ElementBox: the splitting boxes every element and piece, and
// the removal of gouging pieces every piece again.
inline TElementBox ArcBox(const TChainElement& e, TVect c, double r)
{
    TElementBox box{e.X1, e.Y1, e.X1, e.Y1};
    IncludeInBox(box, EndPoint(e));
    // The axis directions the arc passes, told by the sides of its end rays
    // taken counter-clockwise; beyond a half circle (|bulge| > 1) either side will do.
    const bool counterClockwise = e.Bulge > 0.0;
    const TVect from = counterClockwise ? TVect{e.X1 - c.X, e.Y1 - c.Y} : TVect{e.X2 - c.X, e.Y2 - c.Y};
    const TVect to = counterClockwise ? TVect{e.X2 - c.X, e.Y2 - c.Y} : TVect{e.X1 - c.X, e.Y1 - c.Y};
    const bool major = std::abs(e.Bulge) > 1.0;
    // The four axes written out, every product kept as it stands so that the
    // sides come out the same for any input: every piece of an arc outline
    // is boxed, and the loop over a list of axes cost more than the tests.
    const auto passes = [&](double ax, double ay) {
        const bool afterFrom = from.X * ay - from.Y * ax >= 0.0;
        const bool beforeTo = ax * to.Y - ay * to.X >= 0.0;
        return major ? afterFrom || beforeTo : afterFrom && beforeTo;
    };
    if (passes(1.0, 0.0))
        IncludeInBox(box, {c.X + r * 1.0, c.Y + r * 0.0});
    if (passes(0.0, 1.0))
        IncludeInBox(box, {c.X + r * 0.0, c.Y + r * 1.0});
    if (passes(-1.0, 0.0))
        IncludeInBox(box, {c.X + r * -1.0, c.Y + r * 0.0});
    if (passes(0.0, -1.0))
        IncludeInBox(box, {c.X + r * 0.0, c.Y + r * -1.0});
    return box;
}

// The tight box of the segment or of the arc.
inline TElementBox ElementBox(const TChainElement& e)
{
    if (IsStraight(e)) {
        TElementBox box{e.X1, e.Y1, e.X1, e.Y1};
        IncludeInBox(box, EndPoint(e));
        return box;
    }
    TVect c;
    double r = 0.0;
    BulgeArcCentre(e, c, r);
    return ArcBox(e, c, r);
}
// The small box tests are inline: the splitting sweep runs them for every
// pair it considers.
inline TElementBox InflateBox(const TElementBox& box, double margin)
{
    return {box.MinX - margin, box.MinY - margin, box.MaxX + margin, box.MaxY + margin};
}

// Touching edges count as overlapping.
inline bool BoxesOverlap(const TElementBox& a, const TElementBox& b)
{
    return a.MinX <= b.MaxX && b.MinX <= a.MaxX && a.MinY <= b.MaxY && b.MinY <= a.MaxY;
}

inline bool BoxContains(const TElementBox& outer, const TElementBox& inner)
{
    return outer.MinX <= inner.MinX && outer.MinY <= inner.MinY && inner.MaxX <= outer.MaxX &&
           inner.MaxY <= outer.MaxY;
}

inline bool BoxContainsPoint(const TElementBox& box, TVect point)
{
    return box.MinX <= point.X && point.X <= box.MaxX && box.MinY <= point.Y && point.Y <= box.MaxY;
}

// 0 for a point inside the box.
double SquaredDistanceToBox(const TElementBox& box, TVect point);
// 0 for boxes that overlap.
inline double SquaredDistanceBetweenBoxes(const TElementBox& a, const TElementBox& b)
{
    const double dx = std::max({a.MinX - b.MaxX, 0.0, b.MinX - a.MaxX});
    const double dy = std::max({a.MinY - b.MaxY, 0.0, b.MinY - a.MaxY});
    return dx * dx + dy * dy;
}

// Narrows the parameter range [from, to] of the line start + t * delta to
// where it lies in the box, one pair of sides at a time; false when nothing
// is left (touching counts).
inline bool ClipLineToBox(TVect start, TVect delta, const TElementBox& box, double& from, double& to)
{
    const auto clip = [&](double origin, double step, double low, double high) {
        if (step == 0.0)
            return low <= origin && origin <= high;
        double t1 = (low - origin) / step;
        double t2 = (high - origin) / step;
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        return from <= to;
    };
    return clip(start.X, delta.X, box.MinX, box.MaxX) && clip(start.Y, delta.Y, box.MinY, box.MaxY);
}

// Whether the segment passes through the box (touching counts). A long
// slanted segment misses most of the boxes its own box overlaps.
inline bool SegmentMeetsBox(TVect a, TVect b, const TElementBox& box)
{
    double from = 0.0;
    double to = 1.0;
    return ClipLineToBox(a, {b.X - a.X, b.Y - a.Y}, box, from, to);
}

// Built once over a fixed list of boxes; answers which of them overlap a
// query box.
class TElementBoxTree {
public:
    explicit TElementBoxTree(std::vector<TElementBox> boxes);
    // Boxes given in an order in which neighbours lie close together, as
    // along an outline, are grouped by halves of that order: no sorting.
    TElementBoxTree(std::vector<TElementBox> boxes, bool inOrder);

    // Calls visit(index) once for every box that overlaps the query, in no
    // particular order.
    template <typename Visit>
    void Query(const TElementBox& query, Visit&& visit) const;

    // Calls visit(index) once for every box that meets(box) accepts, as it
    // does the boxes of the groups above it, in no particular order.
    template <typename Meets, typename Visit>
    void QueryWhere(Meets&& meets, Visit&& visit) const;

    // Calls test(index) for boxes that meets(box) accepts, as it does the
    // boxes of the groups above it, until one test returns true; returns
    // whether one did.
    template <typename Meets, typename Test>
    bool AnyWhere(Meets&& meets, Test&& test) const;

    // Calls test(index) for boxes that overlap the query, until one test
    // returns true; returns whether one did.
    template <typename Test>
    bool AnyOverlapping(const TElementBox& query, Test&& test) const;

    // Calls test(index) for boxes not further than the distance from the
    // point, until one test returns true; returns whether one did.
    template <typename Test>
    bool AnyWithin(TVect point, double distance, Test&& test) const;

private:
    struct TNode {
        TElementBox Box;
        int First = 0; // into Order, for a leaf
        int Count = 0; // 0 for an inner node
        int Left = -1;
        int Right = -1;
    };

    int Build(int first, int count, int depth, bool inOrder);
    // Calls stop(index) for every box that skip(box) keeps, as do the boxes of
    // all nodes above it, until one call returns true; returns whether one did.
    template <typename Skip, typename Stop>
    bool Walk(Skip&& skip, Stop&& stop) const;

    std::vector<TElementBox> Boxes;
    std::vector<int> Order;
    std::vector<TNode> Nodes;
};

// Median splits keep the depth near log2(n / leaf size); the builder stops
// splitting long before this stack could overflow.
template <typename Skip, typename Stop>
bool TElementBoxTree::Walk(Skip&& skip, Stop&& stop) const
{
    if (Nodes.empty())
        return false;
    // Left unset: only what was pushed is read, and a search is too short
    // to pay for clearing it.
    std::array<int, 128> stack;
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const TNode& node = Nodes[stack[--top]];
        if (skip(node.Box))
            continue;
        if (node.Count > 0) {
            for (int k = node.First; k < node.First + node.Count; ++k) {
                if (!skip(Boxes[Order[k]]) && stop(Order[k]))
                    return true;
            }
        } else {
            stack[top++] = node.Left;
            stack[top++] = node.Right;
        }
    }
    return false;
}

template <typename Visit>
void TElementBoxTree::Query(const TElementBox& query, Visit&& visit) const
{
    Walk([&](const TElementBox& box) { return !BoxesOverlap(box, query); },
         [&](int index) {
             visit(index);
             return false;
         });
}

template <typename Meets, typename Visit>
void TElementBoxTree::QueryWhere(Meets&& meets, Visit&& visit) const
{
    Walk([&](const TElementBox& box) { return !meets(box); },
         [&](int index) {
             visit(index);
             return false;
         });
}

template <typename Meets, typename Test>
bool TElementBoxTree::AnyWhere(Meets&& meets, Test&& test) const
{
    return Walk([&](const TElementBox& box) { return !meets(box); }, test);
}

template <typename Test>
bool TElementBoxTree::AnyOverlapping(const TElementBox& query, Test&& test) const
{
    return Walk([&](const TElementBox& box) { return !BoxesOverlap(box, query); }, test);
}

template <typename Test>
bool TElementBoxTree::AnyWithin(TVect point, double distance, Test&& test) const
{
    const double limit = distance * distance;
    return Walk([&](const TElementBox& box) { return SquaredDistanceToBox(box, point) > limit; }, test);
}
