#include "cam/toolpath/Toolpaths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <span>

#include "cad/base/Settings.h"
#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/ChainOffset.h"
#include "cam/chains/Chains.h"
#include "cam/toolpath/ElementBoxTree.h"
#include "cam/toolpath/ElementDistance.h"
#include "cam/toolpath/ElementSplit.h"
#include "cam/toolpath/ListHelpers.h"
#include "cam/toolpath/Loops.h"
#include "cam/toolpath/SplitAtIntersections.h"

float OffsetRadius = 0.0f;

namespace {

constexpr double PI = std::numbers::pi;

TVect Unit(TVect v)
{
    const double length = std::hypot(v.X, v.Y);
    return length > 0.0 ? TVect{v.X / length, v.Y / length} : TVect{0.0, 0.0};
}

TVect Rotated(TVect v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

TChain Reversed(TChain chain)
{
    ReverseChain(chain);
    return chain;
}

// The tight box of the chain's elements; an empty chain's is empty (its
// minimum above its maximum).
TElementBox ChainBox(const TChain& chain)
{
    const double far = std::numeric_limits<double>::infinity();
    TElementBox box{far, far, -far, -far};
    for (const TChainElement& e : chain) {
        const TElementBox of = ElementBox(e);
        box = {std::min(box.MinX, of.MinX), std::min(box.MinY, of.MinY), std::max(box.MaxX, of.MaxX),
               std::max(box.MaxY, of.MaxY)};
    }
    return box;
}

// How many rings the group's outer chain can hold at the step, with room to
// spare: a guard against a sequence that would not end.
std::size_t RingLimit(const TChain& outer, double step)
{
    const TElementBox box = ChainBox(outer);
    const double size = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY);
    return static_cast<std::size_t>(std::ceil(std::max(size, 0.0) / step)) + 2;
}

// An offset from which no pass inside the closed chain finds room: half the
// chain's width across its box's sides and across the normals of up to 64
// of its straight elements, as no disc wider than that fits between its
// extremes in that direction. Where the offsets of a finely divided
// circle's sides cross in a disc smaller than SystemTol round its centre,
// the pass at its radius, a pocket's ring or a contour with a tool as wide
// as the circle, would cut them again and again, until the cutting gave up
// or took half a minute to settle.
double NoRoomFrom(const TChain& outer)
{
    const TElementBox box = ChainBox(outer);
    double bound = std::min(box.MaxX - box.MinX, box.MaxY - box.MinY) / 2.0;
    const std::size_t stride = std::max<std::size_t>((outer.size() + 63) / 64, 1);
    for (std::size_t k = 0; k < outer.size(); k += stride) {
        const TChainElement& side = outer[k];
        const double length = std::hypot(side.X2 - side.X1, side.Y2 - side.Y1);
        if (!IsStraight(side) || !(length > 0.0))
            continue;
        const TVect normal{-(side.Y2 - side.Y1) / length, (side.X2 - side.X1) / length};
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        const auto extend = [&](double x, double y) {
            const double along = x * normal.X + y * normal.Y;
            low = std::min(low, along);
            high = std::max(high, along);
        };
        // An arc lies within its box.
        for (const TChainElement& e : outer) {
            if (IsStraight(e)) {
                extend(e.X1, e.Y1);
                continue;
            }
            const TElementBox of = ElementBox(e);
            extend(of.MinX, of.MinY);
            extend(of.MinX, of.MaxY);
            extend(of.MaxX, of.MinY);
            extend(of.MaxX, of.MaxY);
        }
        bound = std::min(bound, (high - low) / 2.0);
    }
    return bound;
}

// Whether the offset of the chain by d runs inside it, where NoRoomFrom
// leaves it no room. That is worked out only for an offset of at least a
// quarter of the smaller side of the box of the elements' starts, where it
// can matter: a contour pass, which asks it every time, mostly is not.
bool NoRoomInside(const TChain& chain, double d)
{
    if (!IsChainClosed(chain))
        return false;
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const TChainElement& e : chain) {
        minX = std::min(minX, e.X1);
        maxX = std::max(maxX, e.X1);
        minY = std::min(minY, e.Y1);
        maxY = std::max(maxY, e.Y1);
    }
    return std::abs(d) >= std::min(maxX - minX, maxY - minY) / 4.0 && d * ChainSignedArea(chain) > 0.0 &&
           std::abs(d) >= NoRoomFrom(chain);
}

// How far beyond a kept piece the room for the tool is looked for: the
// width of a region too narrow to count as one.
constexpr double ROOM_PROBE = 0.001;

// The middle of the element and the unit normal to its left there.
void MiddleAndLeftNormal(const TChainElement& e, TVect& middle, TVect& normal)
{
    TVect tangent;
    if (IsStraight(e)) {
        middle = {(e.X1 + e.X2) / 2.0, (e.Y1 + e.Y2) / 2.0};
        tangent = Unit({e.X2 - e.X1, e.Y2 - e.Y1});
    } else {
        const TArcSpan span = ArcSpanOf(e);
        const double angle = span.StartAngle + span.Turn * span.Sweep / 2.0;
        middle = {span.Centre.X + span.Radius * std::cos(angle), span.Centre.Y + span.Radius * std::sin(angle)};
        tangent = {-std::sin(angle) * span.Turn, std::cos(angle) * span.Turn};
    }
    normal = {-tangent.Y, tangent.X};
}

// Whether a pass at offset d of the chains that gave no loop must report
// its missing loops; the pieces are those the walk was given. The tool has
// room beside them or, where there are none because the splitting dropped
// them all as shorter than SystemTol (a tolerance coarser than the
// drawing's detail), beside the offset itself.
TCamFailure NoLoopFailure(const TChain& pieces, std::span<const TChain> chains, const TPreparedSource& source,
                          double d, const std::function<bool(TVect)>& inRegion = {})
{
    if (!pieces.empty())
        return LeavesRoomForTool(pieces, source, d, inRegion) ? TCamFailure::LostLoop : TCamFailure::None;
    TChain offset;
    for (const TChain& chain : chains)
        OffsetChain(chain, offset, d);
    return LeavesRoomForTool(offset, source, d, inRegion) ? TCamFailure::LostLoop : TCamFailure::None;
}

} // namespace

bool LeavesRoomForTool(const TChain& pieces, const TPreparedSource& source, double d,
                       const std::function<bool(TVect)>& inRegion)
{
    // The pieces lie on the offset, at |d| from the source; the tool has
    // room where a point beyond one, on the side away from the source,
    // lies further still. Over a slot as wide as the tool nothing does.
    const double side = d > 0.0 ? 1.0 : -1.0;
    const double beyond = std::abs(d) + ROOM_PROBE / 2.0 + DISTANCE_SLACK;
    for (const TChainElement& e : pieces) {
        if (!(ElementLength(e) > 2.0 * ROOM_PROBE))
            continue;
        TVect middle;
        TVect normal;
        MiddleAndLeftNormal(e, middle, normal);
        const TVect probe{middle.X + normal.X * side * ROOM_PROBE, middle.Y + normal.Y * side * ROOM_PROBE};
        if (KeepsDistanceFromElements(probe, source, beyond) && (!inRegion || inRegion(probe)))
            return true;
    }
    return false;
}

std::vector<double> ContourPassOffsets(const TContourJob& job)
{
    std::vector<double> offsets;
    const double allowance = job.Side == 0 ? 0.0 : job.StockXY + job.OffsetRadius;
    if (EqualReals(allowance, 0.0))
        return offsets;
    const int rough = std::max(job.RoughCuts, 0);
    const int finish = std::max(job.FinishCuts, 0);
    for (int k = rough - 1; k >= 0; --k)
        offsets.push_back((allowance + job.RoughSize * k + job.FinishSize * finish) * job.Side);
    for (int k = finish - 1; k >= 0; --k)
        offsets.push_back((allowance + job.FinishSize * k) * job.Side);
    return offsets;
}

TCamFailure OffsetPass(const TChain& chain, double d, std::vector<TChain>& loops, TProgressSink& progress)
{
    if (NoRoomInside(chain, d))
        return TCamFailure::None;
    TChain result;
    OffsetChain(chain, result, d);
    if (!SplitAtIntersections(result, progress))
        return TCamFailure::Aborted;
    const TPreparedSource prepared(chain);
    RemoveGougingElements(result, prepared, std::abs(d));
    if (!IsChainClosed(chain))
        return ExtractLoopsOpen(result, chain, false, loops, d, progress) ? TCamFailure::None : TCamFailure::Aborted;
    const std::size_t before = loops.size();
    if (!ExtractLoops(result, prepared, loops, true, d, progress))
        return TCamFailure::Aborted;
    return loops.size() == before ? NoLoopFailure(result, {&chain, 1}, prepared, d) : TCamFailure::None;
}

namespace {

// The lead-in of the Part's shape and of the given size, ending at the loop's start.
TChainElement LeadInElement(const TChain& loop, const TContourJob& job, double size)
{
    const double s = job.Side;
    const double r = job.Reverse ? -1.0 : 1.0;
    const TVect start = StartPoint(loop.front());
    const TVect in = Unit(StartTangent(loop.front()));
    const TVect side = Rotated({in.X * size, in.Y * size}, s * r * PI / 2.0);
    if (job.LeadIn == TLead::Line)
        return MakeElement({start.X + side.X, start.Y + side.Y}, start);
    return MakeElement({start.X + side.X - in.X * size, start.Y + side.Y - in.Y * size}, start,
                       s * std::tan(r * PI / 8.0));
}

// The lead-out of the given size, starting at the loop's end.
TChainElement LeadOutElement(const TChain& loop, const TContourJob& job, double size)
{
    const double s = job.Side;
    const double r = job.Reverse ? -1.0 : 1.0;
    const TVect end = EndPoint(loop.back());
    const TVect out = Unit(EndTangent(loop.back()));
    const TVect side = Rotated({out.X * size, out.Y * size}, s * r * PI / 2.0);
    if (job.LeadOut == TLead::Line)
        return MakeElement(end, {end.X + side.X, end.Y + side.Y});
    return MakeElement(end, {end.X + side.X + out.X * size, end.Y + side.Y + out.Y * size},
                       s * std::tan(r * PI / 8.0));
}

// What a lead may lose to the rounding of the loop it joins, whose end lies
// at the clearance itself.
constexpr double kLeadSlack = 1e-6;
// A lead is tried at its size and at each half of it down to this share;
// shorter than that it no longer brings the tool in along the side.
constexpr int kLeadHalvings = 4;

bool LeadKeepsClear(const TChainElement& lead, const TChain& part, double clearance)
{
    return std::all_of(part.begin(), part.end(), [&](const TChainElement& e) {
        return DistanceBetweenElements(lead, e) >= clearance - kLeadSlack;
    });
}

// The longest lead of the sizes tried that keeps the clearance.
template <typename Build>
std::optional<TChainElement> FittingLead(double size, const TChain& part, double clearance, Build build)
{
    for (int k = 0; k <= kLeadHalvings; ++k) {
        const TChainElement lead = build(size / (1 << k));
        if (LeadKeepsClear(lead, part, clearance))
            return lead;
    }
    return std::nullopt;
}

struct TFittedLeads {
    std::optional<TChainElement> In;
    std::optional<TChainElement> Out;
    bool Complete(const TContourJob& job) const { return In && (Out || job.LeadOut == TLead::Off); }
};

TFittedLeads FitLeads(const TChain& loop, const TContourJob& job, const TChain& part, double clearance)
{
    TFittedLeads leads;
    leads.In = FittingLead(job.LeadInSize, part, clearance,
                           [&](double size) { return LeadInElement(loop, job, size); });
    if (leads.In && job.LeadOut != TLead::Off)
        leads.Out = FittingLead(job.LeadOutSize, part, clearance,
                                [&](double size) { return LeadOutElement(loop, job, size); });
    return leads;
}

} // namespace

void AddLeadInOut(TChain& loop, const TContourJob& job)
{
    if (loop.empty() || job.Side == 0 || job.LeadIn == TLead::Off)
        return;
    const TChainElement in = LeadInElement(loop, job, job.LeadInSize);
    if (job.LeadOut != TLead::Off)
        loop.push_back(LeadOutElement(loop, job, job.LeadOutSize));
    loop.insert(loop.begin(), in);
}

bool AddClearLeadInOut(TChain& loop, const TContourJob& job, const TChain& part)
{
    if (loop.empty() || job.Side == 0 || job.LeadIn == TLead::Off)
        return true;
    const double clearance = job.OffsetRadius + job.StockXY;
    TFittedLeads leads = FitLeads(loop, job, part, clearance);
    if (!leads.Complete(job) && IsChainClosed(loop) && loop.size() > 1) {
        // The other end of the first element: the loop starts one element on.
        TChain moved(loop.begin() + 1, loop.end());
        moved.push_back(loop.front());
        TFittedLeads there = FitLeads(moved, job, part, clearance);
        if (there.Complete(job) || (there.In && !leads.In)) {
            loop = std::move(moved);
            leads = std::move(there);
        }
    }
    if (!leads.In)
        return false;
    if (leads.Out)
        loop.push_back(*leads.Out);
    loop.insert(loop.begin(), *leads.In);
    return leads.Complete(job);
}

TCamFailure ContourToolpath(const TChain& chain, const TContourJob& job, std::vector<TChain>& loops,
                            TProgressSink& progress, const TChain* part, int* leadsLeftOut)
{
    const std::vector<double> offsets = ContourPassOffsets(job);
    if (offsets.empty()) {
        loops.push_back(job.Reverse ? Reversed(chain) : chain);
        return TCamFailure::None;
    }
    for (const double d : offsets) {
        std::vector<TChain> pass;
        if (const TCamFailure failure = OffsetPass(chain, d, pass, progress); failure != TCamFailure::None)
            return failure;
        for (TChain& loop : pass) {
            if (job.Reverse)
                ReverseChain(loop);
            if (!AddClearLeadInOut(loop, job, part ? *part : chain) && leadsLeftOut)
                ++*leadsLeftOut;
            loops.push_back(std::move(loop));
        }
    }
    return TCamFailure::None;
}

namespace {

// The points of a chain that tell whether it lies inside another: its element
// starts, less those on the other's outline, where two outlines that touch
// at a corner meet and which the inside test may count either way. A chain
// whose every start lies on the other (one drawn into the other's corners)
// is told by the middles of its elements instead.
std::vector<TVect> TellingPoints(const TChain& chain, const TChain& around)
{
    const auto onAround = [&](TVect p) {
        return std::any_of(around.begin(), around.end(),
                           [&](const TChainElement& e) { return DistanceToElement(p, e) <= ChainTol; });
    };
    std::vector<TVect> points;
    for (const TChainElement& e : chain)
        if (!onAround(StartPoint(e)))
            points.push_back(StartPoint(e));
    if (!points.empty())
        return points;
    for (const TChainElement& e : chain) {
        TVect middle;
        TVect normal;
        MiddleAndLeftNormal(e, middle, normal);
        if (!onAround(middle))
            points.push_back(middle);
    }
    return points;
}

bool ReachesInside(const TChain& chain, const TChain& around)
{
    const std::vector<TVect> points = TellingPoints(chain, around);
    return std::any_of(points.begin(), points.end(), [&](TVect p) { return PointInChain(around, p); });
}

bool LiesInside(const TChain& chain, const TChain& around)
{
    const std::vector<TVect> points = TellingPoints(chain, around);
    return !points.empty() && std::all_of(points.begin(), points.end(), [&](TVect p) { return PointInChain(around, p); });
}

// The chains' boxes grown by ChainTol: chains whose boxes do not meet lie
// outside each other, which settles most pairs of a drawing's outlines,
// as the letters of a text, without a point test.
std::vector<TElementBox> ChainBoxes(const std::vector<TChain>& chains)
{
    std::vector<TElementBox> boxes;
    boxes.reserve(chains.size());
    for (const TChain& chain : chains)
        boxes.push_back(InflateBox(ChainBox(chain), ChainTol));
    return boxes;
}

} // namespace

std::vector<TPocketGroup> FindOuterChains(const std::vector<TChain>& chains)
{
    const std::vector<TElementBox> boxes = ChainBoxes(chains);
    std::vector<TPocketGroup> groups;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < chains.size() && !inside; ++j)
            inside = j != i && BoxesOverlap(boxes[i], boxes[j]) && ReachesInside(chains[i], chains[j]);
        if (!inside)
            groups.push_back({{static_cast<int>(i), 0}});
    }
    return groups;
}

void FindIslands(const std::vector<TChain>& chains, std::vector<TPocketGroup>& groups)
{
    if (chains.size() == 1)
        return;
    const std::vector<TElementBox> boxes = ChainBoxes(chains);
    const auto meet = [&](int a, int b) {
        return BoxesOverlap(boxes[static_cast<std::size_t>(a)], boxes[static_cast<std::size_t>(b)]);
    };
    for (TPocketGroup& group : groups) {
        const int outer = group.front().Chain;
        for (std::size_t i = 0; i < chains.size(); ++i) {
            const int chain = static_cast<int>(i);
            if (chain != outer && meet(chain, outer) && ReachesInside(chains[i], chains[static_cast<std::size_t>(outer)]))
                group.push_back({chain, 1});
        }
        for (std::size_t k = 1; k < group.size(); ++k) {
            const TChain& around = chains[static_cast<std::size_t>(group[k].Chain)];
            for (std::size_t m = 1; m < group.size(); ++m) {
                if (m != k && meet(group[m].Chain, group[k].Chain) &&
                    LiesInside(chains[static_cast<std::size_t>(group[m].Chain)], around))
                    ++group[m].Depth;
            }
        }
    }
}

TChain GroupElements(const TPocketGroup& group, const std::vector<TChain>& chains)
{
    TChain list;
    for (const TPocketEntry& entry : group) {
        const TChain& chain = chains[static_cast<std::size_t>(entry.Chain)];
        list.insert(list.end(), chain.begin(), chain.end());
    }
    return list;
}

namespace {

// The group's chains in the direction every pass offsets them: an island
// at an odd depth reversed. Made once for all the passes.
std::vector<TChain> OffsetDirections(const TPocketGroup& group, const std::vector<TChain>& chains)
{
    std::vector<TChain> oriented;
    oriented.reserve(group.size());
    for (std::size_t k = 0; k < group.size(); ++k) {
        oriented.push_back(chains[static_cast<std::size_t>(group[k].Chain)]);
        if (k > 0 && group[k].Depth % 2 == 1)
            ReverseChain(oriented.back());
    }
    return oriented;
}

// One pass of the pocket; every pass removes pieces against the same source,
// shaped once.
TCamFailure PocketPass(const TPocketGroup& group, const std::vector<TChain>& chains,
                       const std::vector<TChain>& oriented, const TPreparedSource& prepared, double d,
                       std::vector<TChain>& loops, TProgressSink& progress)
{
    loops.clear();
    TChain result;
    for (const TChain& chain : oriented)
        OffsetChain(chain, result, d);
    if (!SplitAtIntersections(result, progress))
        return TCamFailure::Aborted;
    RemoveGougingElements(result, prepared, std::abs(d));
    if (!result.empty() && !ExtractLoops(result, prepared, loops, true, d, progress))
        return TCamFailure::Aborted;
    const TChain& outer = chains[static_cast<std::size_t>(group.front().Chain)];
    if (!loops.empty() && !PointInChain(outer, StartPoint(loops.front().front())))
        loops.clear();
    if (!loops.empty())
        return TCamFailure::None;
    // Room for the tool is pocket left uncut only within the pocket: not
    // outside the outer chain, round an island that reaches out across it,
    // nor inside an island, where the offset of another island that
    // crosses it runs.
    const auto inPocket = [&](TVect p) {
        int deepest = -1;
        for (const TPocketEntry& entry : group) {
            if (entry.Depth > deepest && PointInChain(chains[static_cast<std::size_t>(entry.Chain)], p))
                deepest = entry.Depth;
        }
        return deepest >= 0 && deepest % 2 == 0;
    };
    return NoLoopFailure(result, oriented, prepared, d, inPocket);
}

} // namespace

TCamFailure ComputePocketPass(const TPocketGroup& group, const std::vector<TChain>& chains, const TChain& source,
                              double d, std::vector<TChain>& loops, TProgressSink& progress)
{
    return PocketPass(group, chains, OffsetDirections(group, chains), TPreparedSource(source), d, loops, progress);
}

std::vector<TChain> LinkChainsNearest(std::vector<TChain>& rings, const TChain& source, const TChain& boundary,
                                      double toolRadius)
{
    std::vector<TChain> paths;
    std::erase_if(rings, [](const TChain& ring) { return ring.empty(); });
    if (rings.empty())
        return paths;
    TChain path = std::move(rings.front());
    rings.erase(rings.begin());
    TVect reference = StartPoint(path.front());
    const TSegmentCrossing crossesBoundary(boundary);
    const TSegmentCrossing crossesSource(source);
    const TPreparedSource prepared(source);
    // A link that crosses nothing may still pass an island's corner within
    // the tool's radius: it gouges as a piece of a ring would.
    const auto gouges = [&](const TChainElement& link) {
        TChain alone{link};
        RemoveGougingElements(alone, prepared, toolRadius);
        return alone.empty();
    };
    while (!rings.empty()) {
        std::size_t nearest = 0;
        double nearestDistance = 9999.1234;
        for (std::size_t k = 0; k < rings.size(); ++k) {
            const double distance = PointDistance(reference, StartPoint(rings[k].front()));
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = k;
            }
        }
        TChain& ring = rings[nearest];
        const TChainElement link = MakeElement(EndPoint(path.back()), StartPoint(ring.front()));
        if (crossesBoundary.Crosses(link) || crossesSource.Crosses(link) || gouges(link)) {
            paths.push_back(std::move(path));
            path.clear();
        } else {
            path.push_back(link);
        }
        reference = StartPoint(ring.front());
        path.insert(path.end(), ring.begin(), ring.end());
        rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    paths.push_back(std::move(path));
    return paths;
}

TCamFailure PocketToolpaths(const std::vector<TChain>& chains, const TPocketJob& job,
                            std::vector<TPocketToolpath>& toolpaths, TProgressSink& progress)
{
    const double step = job.OffsetRadius * 2.0 * job.StepOverPercent / 100.0;
    if (!(step > 0.0))
        return TCamFailure::StepOverZero;
    std::vector<TPocketGroup> groups = FindOuterChains(chains);
    FindIslands(chains, groups);
    // A closed chain in no group crosses another outline, each reaching into
    // the other: a program without it would leave it uncut without a word.
    std::vector<bool> grouped(chains.size(), false);
    for (const TPocketGroup& group : groups)
        for (const TPocketEntry& entry : group)
            grouped[static_cast<std::size_t>(entry.Chain)] = true;
    for (std::size_t c = 0; c < chains.size(); ++c)
        if (!grouped[c] && IsChainClosed(chains[c]))
            return TCamFailure::LostLoop;
    const int finish = std::max(job.FinishCuts, 0);
    for (const TPocketGroup& group : groups) {
        const TChain source = GroupElements(group, chains);
        const TPreparedSource prepared(source);
        const std::vector<TChain> oriented = OffsetDirections(group, chains);
        const double first = job.OffsetRadius + job.StockXY + job.FinishSize * finish;
        const TChain& outer = chains[static_cast<std::size_t>(group.front().Chain)];
        const std::size_t limit = RingLimit(outer, step);
        const double noRoom = NoRoomFrom(outer);

        // The first pass is also the boundary no link may cross.
        std::vector<TChain> rings;
        TChain boundary;
        std::vector<TChain> pass;
        for (std::size_t n = 0; n < limit; ++n) {
            const double d = first + step * static_cast<double>(n);
            if (d >= noRoom)
                break;
            if (const TCamFailure failure = PocketPass(group, chains, oriented, prepared, d, pass, progress);
                failure != TCamFailure::None)
                return failure;
            if (pass.empty())
                break;
            if (n == 0) {
                for (const TChain& loop : pass)
                    boundary.insert(boundary.end(), loop.begin(), loop.end());
            }
            for (TChain& loop : pass)
                rings.push_back(std::move(loop));
        }
        if (job.Spiral)
            ReverseListOrder(rings);
        if (job.Reverse) {
            for (TChain& ring : rings)
                ReverseChain(ring);
        }
        TPocketToolpath toolpath;
        toolpath.Paths = LinkChainsNearest(rings, source, boundary, job.OffsetRadius);

        // Each finishing pass writes the earlier finishing rings again.
        std::vector<TChain> finishing;
        for (int n = finish - 1; n >= 0; --n) {
            if (const TCamFailure failure = PocketPass(group, chains, oriented, prepared,
                                                       job.OffsetRadius + job.StockXY + job.FinishSize * n, pass,
                                                       progress);
                failure != TCamFailure::None)
                return failure;
            for (TChain& loop : pass) {
                if (job.Reverse)
                    ReverseChain(loop);
                finishing.push_back(std::move(loop));
            }
            toolpath.FinishWrites.push_back(finishing);
        }
        toolpaths.push_back(std::move(toolpath));
    }
    return TCamFailure::None;
}
