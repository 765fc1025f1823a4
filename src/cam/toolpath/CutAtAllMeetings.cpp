#include "cam/toolpath/CutAtAllMeetings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "cad/base/Settings.h"
#include "cam/toolpath/ElementSplit.h"

namespace {

// Each meeting cuts two elements into two pieces more; beyond this many the
// pieces would take gigabytes, and the walk minutes, and the cutting gives
// up as one that does not settle.
constexpr std::size_t MOST_MEETINGS = std::size_t{1} << 24;

// The meeting points, each made one with the nearest point kept before it
// within the reach: a point found again from any point that near. The
// cells are as wide as the reach, so that a point within it lies in the
// point's own cell or a neighbour.
class TSnappedPoints {
public:
    explicit TSnappedPoints(double reach) : Reach(reach > 0.0 ? reach : 0.0), Cell(reach > 0.0 ? reach : 1.0) {}

    // Keeps the point as it is.
    void Keep(TVect p)
    {
        Cells[KeyOf(CellOf(p.X), CellOf(p.Y))].push_back(static_cast<std::uint32_t>(Points.size()));
        Points.push_back(p);
    }

    // The nearest point kept within the reach, or the point itself, kept now.
    TVect Snap(TVect p)
    {
        const std::int64_t x = CellOf(p.X);
        const std::int64_t y = CellOf(p.Y);
        double nearest = Reach;
        const TVect* found = nullptr;
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto cell = Cells.find(KeyOf(x + dx, y + dy));
                if (cell == Cells.end())
                    continue;
                for (const std::uint32_t k : cell->second) {
                    const double distance = PointDistance(Points[k], p);
                    if (distance <= nearest) {
                        nearest = distance;
                        found = &Points[k];
                    }
                }
            }
        }
        if (found != nullptr)
            return *found;
        Keep(p);
        return p;
    }

private:
    // Cell numbers stay well inside the integer range, so that a
    // neighbour's never overflows; far points share the end cells.
    std::int64_t CellOf(double v) const
    {
        constexpr double LIMIT = 4.0e18;
        const double q = std::floor(v / Cell);
        if (!(q > -LIMIT))
            return static_cast<std::int64_t>(-LIMIT);
        if (!(q < LIMIT))
            return static_cast<std::int64_t>(LIMIT);
        return static_cast<std::int64_t>(q);
    }

    static std::uint64_t KeyOf(std::int64_t x, std::int64_t y)
    {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
    }

    double Reach;
    double Cell;
    std::vector<TVect> Points;
    // Cells that share a key share a list; the distance sorts them out.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> Cells;
};

bool BoxIsNumber(const TElementBox& box)
{
    return !std::isnan(box.MinX) && !std::isnan(box.MinY) && !std::isnan(box.MaxX) && !std::isnan(box.MaxY);
}

// Reports the progress of a stretch of work over count steps every tenth of
// it, and runs the message loop at every step; false once the user stopped.
class TStepReports {
public:
    TStepReports(TProgressSink& progress, std::size_t count, int from, int to)
        : Progress(progress), Count(count), Step(std::max<std::size_t>(count / 10, 1)), From(from), To(to)
    {
    }

    bool At(std::size_t done)
    {
        Progress.PumpMessages();
        if (done % Step == 0 && Count > 0)
            Progress.SetProgress(From + static_cast<int>((To - From) * done / Count));
        return !Progress.Aborted();
    }

private:
    TProgressSink& Progress;
    std::size_t Count;
    std::size_t Step;
    int From;
    int To;
};

} // namespace

bool CutAtAllMeetings(TChain& elements, TProgressSink& progress, int from)
{
    const std::size_t count = elements.size();
    std::vector<TSplitShape> shapes(count);
    for (std::size_t k = 0; k < count; ++k)
        ShapeInto(elements[k], shapes[k]);
    // The pairs whose boxes overlap, met from the one that starts further
    // left; a box that is not a number overlaps none.
    std::vector<std::uint32_t> byLeft;
    byLeft.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        if (BoxIsNumber(shapes[k].Box))
            byLeft.push_back(static_cast<std::uint32_t>(k));
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::uint32_t p, std::uint32_t q) { return shapes[p].Box.MinX < shapes[q].Box.MinX; });

    TSnappedPoints snapped(SystemTol);
    // Every end is a point of its own, never moved: a meeting point near an
    // end is made that end, and the element whose end it is stays whole there.
    for (const TChainElement& e : elements) {
        snapped.Keep(StartPoint(e));
        snapped.Keep(EndPoint(e));
    }
    std::vector<std::vector<TVect>> cuts(count);
    const int middle = from + (50 - from) / 2;
    TStepReports searching(progress, byLeft.size(), from, middle);
    std::array<TVect, 6> points{};
    std::size_t meetings = 0;
    for (std::size_t s = 0; s < byLeft.size(); ++s) {
        if (!searching.At(s))
            return false;
        const std::uint32_t i = byLeft[s];
        const TSplitShape& one = shapes[i];
        for (std::size_t t = s + 1; t < byLeft.size() && shapes[byLeft[t]].Box.MinX <= one.Box.MaxX; ++t) {
            const std::uint32_t j = byLeft[t];
            const TSplitShape& two = shapes[j];
            if (!BoxesOverlap(one.Box, two.Box))
                continue;
            // In list order, as the pair-by-pair cutting tries them.
            const std::uint32_t a = std::min(i, j);
            const std::uint32_t b = std::max(i, j);
            const int found = MeetingPointsOf(elements[a], shapes[a].Span, shapes[a].Tight, elements[b],
                                              shapes[b].Span, shapes[b].Tight, points);
            for (int k = 0; k < found; ++k) {
                const TVect p = snapped.Snap(points[static_cast<std::size_t>(k)]);
                cuts[a].push_back(p);
                cuts[b].push_back(p);
            }
            meetings += static_cast<std::size_t>(found);
            if (meetings > MOST_MEETINGS)
                return false;
        }
    }

    TChain result;
    result.reserve(count);
    TStepReports cutting(progress, count, middle, 50);
    for (std::size_t k = 0; k < count; ++k) {
        if (!cutting.At(k))
            return false;
        const TChainElement& e = elements[k];
        std::vector<TVect>& at = cuts[k];
        // Points at its own ends cut nothing; an element met only there
        // keeps its bulge exactly.
        std::erase_if(at, [&](TVect p) {
            return (p.X == e.X1 && p.Y == e.Y1) || (p.X == e.X2 && p.Y == e.Y2);
        });
        if (at.empty()) {
            result.push_back(e);
            continue;
        }
        CutElementAt(e, shapes[k].Span, at, result);
    }
    progress.SetProgress(50);
    elements = std::move(result);
    return true;
}
