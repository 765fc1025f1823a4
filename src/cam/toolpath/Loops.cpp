#include "cam/toolpath/Loops.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "cad/base/Settings.h"
#include "cam/chains/Chains.h"
#include "cam/toolpath/ElementDistance.h"
#include "cam/toolpath/LoopWalk.h"
#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/PointGrid.h"

namespace {

// What a walk needs for each piece, kept from walk to walk on a thread, so
// that a walk neither allocates nor clears it: a piece is taken, or in the
// walk under way, when its stamp is the current one.
struct TWalkBuffers {
    TPointGrid Starts;
    std::vector<std::uint32_t> Found;
    std::vector<const TChainElement*> Candidates;
    std::vector<std::uint32_t> Taken;
    std::uint32_t TakenStamp = 0;
    std::vector<std::uint32_t> InWalk;
    std::uint32_t WalkStamp = 0;
    // Read only where the piece is in the walk under way.
    std::vector<std::ptrdiff_t> WalkPosition;
    // Whether a walk is using them.
    bool Busy = false;
};

// A new stamp for marks kept by stamp: the old ones no longer match it.
void Restamp(std::vector<std::uint32_t>& marks, std::uint32_t& stamp)
{
    if (++stamp == 0) {
        std::fill(marks.begin(), marks.end(), 0);
        stamp = 1;
    }
}

// The pieces not yet walked, with their start points indexed so that a
// continuation is found without scanning them all. A piece is never moved,
// only marked as taken, so list order is index order.
//
// The list also keeps the walk under way: its pieces are found through the
// same index, and the search for a continuation notes on the way where the
// walk closes at that point, which is the next question the walk asks.
class TIndexedPieces {
public:
    TIndexedPieces(const TChain& pieces, TWalkBuffers& buffers, THairpins hairpins)
        : Pieces(pieces), Hairpins(hairpins), Starts(buffers.Starts), Found(buffers.Found), Candidates(buffers.Candidates),
          Taken(buffers.Taken), TakenStamp(buffers.TakenStamp), InWalk(buffers.InWalk), WalkPosition(buffers.WalkPosition),
          WalkStamp(buffers.WalkStamp)
    {
        // New marks hold stamp 0, which is never current.
        if (Taken.size() < pieces.size()) {
            Taken.resize(pieces.size(), 0);
            InWalk.resize(pieces.size(), 0);
            WalkPosition.resize(pieces.size());
        }
        Restamp(Taken, TakenStamp);
        Restamp(InWalk, WalkStamp);
        Starts.Clear();
        Starts.Reserve(pieces.size());
        for (const TChainElement& e : pieces)
            Starts.Add(StartPoint(e));
        Starts.Uncrowd([&](std::uint32_t k) { return StartPoint(pieces[k]); });
        // Mostly the walk goes once round all of them.
        Elements.reserve(pieces.size());
    }

    std::size_t Size() const { return Pieces.size(); }

    bool TakeFirst(TChainElement& e)
    {
        while (First < Pieces.size() && !Left(First))
            ++First;
        if (First == Pieces.size())
            return false;
        e = Pieces[First];
        TakeOut(First);
        HandOut(static_cast<std::uint32_t>(First));
        return true;
    }

    bool TakeNext(const TChainElement& current, TChainElement& next, double d)
    {
        const TVect end = EndPoint(current);
        Found.clear();
        std::ptrdiff_t onto = -1;
        const auto visit = [&](std::uint32_t k) {
            if (!EqualPoints(StartPoint(Pieces[k]), end))
                return;
            if (Left(k))
                Found.push_back(k);
            else if (InWalk[k] == WalkStamp && (onto < 0 || WalkPosition[k] < onto))
                onto = WalkPosition[k];
        };
        // Mostly the piece after the current one starts where it ends, and
        // the index looks in that piece's cell alone.
        assert(HandedCount == 1);
        const std::uint32_t after = Handed[0] + 1;
        if (after >= Starts.Size() || !Starts.ForEachNearItem(after, StartPoint(Pieces[after]), end, visit))
            Starts.ForEachNear(end, visit);
        Noted = true;
        NotedAt = end;
        NotedOnto = onto;
        if (Found.empty())
            return false;
        if (Found.size() == 1) {
            // The only piece there is the continuation, and none is dropped.
            const std::uint32_t k = Found.front();
            next = Pieces[k];
            TakeOut(k);
            HandOut(k);
            return true;
        }
        std::sort(Found.begin(), Found.end());
        Candidates.clear();
        for (const std::uint32_t k : Found)
            Candidates.push_back(&Pieces[k]);
        std::size_t taken = 0;
        std::size_t kept = 0;
        ChooseContinuation(current, Candidates, d, taken, kept, Hairpins);
        next = *Candidates[taken];
        for (std::size_t k = 0; k < Found.size(); ++k) {
            if (k != kept)
                TakeOut(Found[k]);
        }
        HandOut(Found[taken]);
        return true;
    }

    TIndexedPieces& Walk() { return *this; }

    // The walk under way, as loopwalk::TWalk.
    bool Empty() const { return Elements.empty(); }
    void Push(const TChainElement& e)
    {
        // Pieces join the walk in the order they were handed out.
        const std::uint32_t id = Handed[0];
        assert(HandedCount > 0 && std::memcmp(&e, &Pieces[id], sizeof e) == 0);
        Handed[0] = Handed[1];
        --HandedCount;
        InWalk[id] = WalkStamp;
        WalkPosition[id] = static_cast<std::ptrdiff_t>(Elements.size());
        Elements.push_back(e);
        WalkIds.push_back(id);
        Noted = false;
    }
    TChain Take()
    {
        Restamp(InWalk, WalkStamp);
        Noted = false;
        WalkIds.clear();
        return std::exchange(Elements, {});
    }
    TChain TakeFrom(std::ptrdiff_t position)
    {
        const auto from = static_cast<std::size_t>(position);
        // Stamp 0 is never current.
        for (std::size_t k = from; k < WalkIds.size(); ++k)
            InWalk[WalkIds[k]] = 0;
        WalkIds.resize(from);
        Noted = false;
        TChain tail(Elements.begin() + position, Elements.end());
        Elements.resize(from);
        return tail;
    }
    std::ptrdiff_t StartingAt(TVect point) const
    {
        if (Noted && point.X == NotedAt.X && point.Y == NotedAt.Y)
            return NotedOnto;
        std::ptrdiff_t found = -1;
        Starts.ForEachNear(point, [&](std::uint32_t k) {
            if (InWalk[k] == WalkStamp && (found < 0 || WalkPosition[k] < found) &&
                EqualPoints(StartPoint(Pieces[k]), point))
                found = WalkPosition[k];
        });
        return found;
    }
    const TChainElement& Front() const { return Elements.front(); }
    std::span<const TChainElement> From(std::ptrdiff_t position) const
    {
        return std::span<const TChainElement>(Elements).subspan(static_cast<std::size_t>(position));
    }

private:
    bool Left(std::size_t id) const { return Taken[id] != TakenStamp; }
    void TakeOut(std::size_t id) { Taken[id] = TakenStamp; }

    void HandOut(std::uint32_t id)
    {
        assert(HandedCount < 2);
        Handed[HandedCount++] = id;
    }

    const TChain& Pieces;
    const THairpins Hairpins;
    std::size_t First = 0;
    TPointGrid& Starts;
    std::vector<std::uint32_t>& Found;
    std::vector<const TChainElement*>& Candidates;
    std::vector<std::uint32_t>& Taken;
    std::uint32_t& TakenStamp;

    // The walk: its pieces, and for each piece whether it is in this walk
    // (its stamp is the walk's) and where.
    TChain Elements;
    std::vector<std::uint32_t> WalkIds;
    std::vector<std::uint32_t>& InWalk;
    std::vector<std::ptrdiff_t>& WalkPosition;
    std::uint32_t& WalkStamp;
    // Pieces handed out and not yet in the walk: at most the current piece
    // and its continuation.
    std::uint32_t Handed[2] = {0, 0};
    int HandedCount = 0;
    // Where the walk closes at the end point the last search looked at,
    // until the walk changes.
    bool Noted = false;
    TVect NotedAt;
    std::ptrdiff_t NotedOnto = -1;
};

// Everything it calls here is inlined: the walk asks the list for each
// piece, and the index for each end.
template <typename TSource>
[[gnu::flatten]] bool Walk(const TChain& elements, const TSource& source, std::vector<TChain>& loops,
                           bool closedOnly, double d, TLoopMode mode, TProgressSink& progress,
                           bool* deadEnd = nullptr, THairpins hairpins = THairpins::Back, bool* lostRun = nullptr)
{
    // A walk started from another's progress report has buffers of its own.
    thread_local TWalkBuffers kept;
    std::unique_ptr<TWalkBuffers> own;
    TWalkBuffers& buffers = kept.Busy ? *(own = std::make_unique<TWalkBuffers>()) : kept;
    buffers.Busy = true;
    TIndexedPieces pieces(elements, buffers, hairpins);
    const bool done = WalkLoops(pieces, source, loops, closedOnly, d, mode, progress, deadEnd, lostRun);
    buffers.Busy = false;
    return done;
}

} // namespace

namespace {

// The start and the end points of the pieces, each indexed in list order.
struct TPieceEnds {
    explicit TPieceEnds(const TChain& pieces) : Starts(pieces.size()), Ends(pieces.size())
    {
        for (const TChainElement& e : pieces) {
            Starts.Add(StartPoint(e));
            Ends.Add(EndPoint(e));
        }
        Starts.Uncrowd([&](std::uint32_t k) { return StartPoint(pieces[k]); });
        Ends.Uncrowd([&](std::uint32_t k) { return EndPoint(pieces[k]); });
    }
    TPointGrid Starts;
    TPointGrid Ends;
};

// The pieces not marked gone, in their order.
TChain PiecesLeft(const TChain& pieces, const std::vector<char>& gone)
{
    TChain kept;
    kept.reserve(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (!gone[k])
            kept.push_back(pieces[k]);
    return kept;
}

} // namespace

TChain PiecesOnLoops(const TChain& pieces)
{
    const std::size_t count = pieces.size();
    const TPieceEnds index(pieces);
    const TPointGrid& starts = index.Starts;
    const TPointGrid& ends = index.Ends;
    // How many pieces still there go on from each piece's end, and lead
    // into its start.
    std::vector<std::uint32_t> after(count, 0);
    std::vector<std::uint32_t> before(count, 0);
    std::vector<char> gone(count, 0);
    const auto startingAt = [&](TVect point, auto visit) {
        starts.ForEachNear(point, [&](std::uint32_t k) {
            if (!gone[k] && EqualPoints(StartPoint(pieces[k]), point))
                visit(k);
        });
    };
    const auto endingAt = [&](TVect point, auto visit) {
        ends.ForEachNear(point, [&](std::uint32_t k) {
            if (!gone[k] && EqualPoints(EndPoint(pieces[k]), point))
                visit(k);
        });
    };
    for (std::size_t k = 0; k < count; ++k) {
        startingAt(EndPoint(pieces[k]), [&](std::uint32_t) { ++after[k]; });
        endingAt(StartPoint(pieces[k]), [&](std::uint32_t) { ++before[k]; });
    }
    std::vector<std::uint32_t> dropped;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (after[k] == 0 || before[k] == 0) {
            gone[k] = 1;
            dropped.push_back(k);
        }
    }
    while (!dropped.empty()) {
        const std::uint32_t k = dropped.back();
        dropped.pop_back();
        const auto drop = [&](std::uint32_t j, std::vector<std::uint32_t>& links) {
            if (--links[j] == 0) {
                gone[j] = 1;
                dropped.push_back(j);
            }
        };
        endingAt(StartPoint(pieces[k]), [&](std::uint32_t j) { drop(j, after); });
        startingAt(EndPoint(pieces[k]), [&](std::uint32_t j) { drop(j, before); });
    }
    return PiecesLeft(pieces, gone);
}

namespace {

// Points by x, to find the nearest within a distance of a point.
class TPointsByX {
public:
    explicit TPointsByX(std::vector<TVect> points) : Points(std::move(points))
    {
        std::sort(Points.begin(), Points.end(), [](TVect a, TVect b) { return a.X < b.X; });
    }
    // The nearest point within the distance that is not equal to the given
    // one, if any.
    std::optional<TVect> NearestApart(TVect point, double distance) const
    {
        std::optional<TVect> nearest;
        auto p = std::lower_bound(Points.begin(), Points.end(), point.X - distance,
                                  [](TVect a, double x) { return a.X < x; });
        for (; p != Points.end() && p->X <= point.X + distance; ++p) {
            const double gap = PointDistance(*p, point);
            if (gap <= distance && !EqualPoints(*p, point)) {
                distance = gap;
                nearest = *p;
            }
        }
        return nearest;
    }

private:
    std::vector<TVect> Points;
};

// Moves each piece's point that `at` gives onto the nearest point, no
// further than SystemTol, that `onto` gives of a piece, unless one of those
// equals it or the piece would be left shorter than SystemTol. Moving the
// one end leaves the other, which `onto` gives, as it was indexed.
template <typename At, typename Onto, typename Move>
void MoveOpenPoints(TChain& pieces, At at, Onto onto, Move move)
{
    TPointGrid grid(pieces.size());
    std::vector<TVect> points;
    points.reserve(pieces.size());
    for (const TChainElement& e : pieces) {
        grid.Add(onto(e));
        points.push_back(onto(e));
    }
    grid.Uncrowd([&](std::uint32_t k) { return points[k]; });
    const TPointsByX byX(std::move(points));
    for (TChainElement& e : pieces) {
        const TVect point = at(e);
        bool equal = false;
        grid.ForEachNear(point, [&](std::uint32_t k) { equal = equal || EqualPoints(onto(pieces[k]), point); });
        if (equal)
            continue;
        const std::optional<TVect> to = byX.NearestApart(point, SystemTol);
        if (!to)
            continue;
        TChainElement moved = e;
        move(moved, *to);
        if (!ElementShorterThan(moved, SystemTol))
            e = moved;
    }
}

} // namespace

TChain CloseSmallGaps(const TChain& pieces)
{
    const auto start = [](const TChainElement& e) { return StartPoint(e); };
    const auto end = [](const TChainElement& e) { return EndPoint(e); };
    TChain closed = pieces;
    // Open ends first, onto any start: where one run's continuation was
    // cut away, it goes on along the other's. Then the starts still open,
    // onto any end.
    MoveOpenPoints(closed, end, start, [](TChainElement& e, TVect to) {
        e.X2 = to.X;
        e.Y2 = to.Y;
    });
    MoveOpenPoints(closed, start, end, [](TChainElement& e, TVect to) {
        e.X1 = to.X;
        e.Y1 = to.Y;
    });
    return closed;
}

namespace {

// The pieces without every pair that runs from a point out to another and
// straight back, each no longer than twice SystemTol, where nothing else
// starts or ends at the far point, nor the pairs of pieces that then end in
// one. Where a run of the offset ends just past its crossing with the
// next, at a bend too slight for a join, the cut lands on that end, and the
// run's end, the bridge and the next run's start close around nothing
// there. The walk, turning most to its side, would go out along the spur
// and, having left the run's continuation behind, find no way on.
TChain DropShortSpurs(const TChain& pieces)
{
    const std::size_t count = pieces.size();
    const TPieceEnds index(pieces);
    const TPointGrid& starts = index.Starts;
    const TPointGrid& ends = index.Ends;
    const double longest = 2.0 * SystemTol;
    std::vector<char> gone(count, 0);
    std::vector<std::uint32_t> tips(count);
    for (std::uint32_t k = 0; k < count; ++k)
        tips[k] = static_cast<std::uint32_t>(count - 1 - k);
    while (!tips.empty()) {
        const std::uint32_t k = tips.back();
        tips.pop_back();
        if (gone[k] || ElementLength(pieces[k]) > longest)
            continue;
        const TVect far = EndPoint(pieces[k]);
        int arriving = 0;
        int leaving = 0;
        std::uint32_t back = 0;
        ends.ForEachNear(far, [&](std::uint32_t j) { arriving += !gone[j] && EqualPoints(EndPoint(pieces[j]), far); });
        starts.ForEachNear(far, [&](std::uint32_t j) {
            if (!gone[j] && EqualPoints(StartPoint(pieces[j]), far)) {
                ++leaving;
                back = j;
            }
        });
        if (arriving != 1 || leaving != 1 || !EqualPoints(EndPoint(pieces[back]), StartPoint(pieces[k])) ||
            ElementLength(pieces[back]) > longest)
            continue;
        gone[k] = 1;
        gone[back] = 1;
        // Where the spur started, a piece arriving may now end in one.
        const TVect root = StartPoint(pieces[k]);
        ends.ForEachNear(root, [&](std::uint32_t j) {
            if (!gone[j] && EqualPoints(EndPoint(pieces[j]), root))
                tips.push_back(j);
        });
    }
    return PiecesLeft(pieces, gone);
}

// The pieces whose middle keeps the offset distance, less SystemTol, from
// the source: those the removal of gouging pieces kept within its slack
// are left out.
template <typename TSource>
TChain PiecesAtFullDistance(const TChain& pieces, const TSource& source, double d)
{
    // KeepsDistanceFromElements allows the slack below the distance it is given.
    const double full = std::abs(d) + DISTANCE_SLACK - SystemTol;
    TChain kept;
    kept.reserve(pieces.size());
    for (const TChainElement& e : pieces)
        if (KeepsDistanceFromElements(MiddlePoint(e), source, full))
            kept.push_back(e);
    return kept;
}

// The pieces mended for a walk again after a dead end.
TChain MendedPieces(const TChain& pieces)
{
    return PiecesOnLoops(DropShortSpurs(CloseSmallGaps(pieces)));
}

// A walk that ran into a dead end lost the pieces it took, as where a cut
// leaves a stub at a corner, a short piece between two cuts was dropped or
// a short spur led the walk off its run: the loops of that walk are
// dropped, and the pieces are walked again with the small gaps closed,
// without the spurs and without the pieces that cannot close. Where that
// walk too runs into a dead end or finds no loop, pieces that dip below
// the offset distance within the removal's slack may have led it into
// loops round nothing, as where the offsets of a finely divided curve
// cross in a tangle: they are walked once more without those, and the walk
// that finds more loops is kept.
//
// Where a stroke pinches off at the offset distance, the sides of the
// offset leave each other a hair off straight back at the tips of the
// loops on either side, and the walk, taking them as running back, went on
// into the dip across the pinch: it ran into a dead end there, or left
// pieces that run along the offset on no loop. The pieces (mended, after a
// dead end) are then walked once more turning into such tips, and that
// walk is kept where it meets no dead end and finds more loops, or as many
// where the walk kept ran into a dead end.
template <typename TSource>
bool WalkClosed(const TChain& elements, const TSource& source, std::vector<TChain>& loops, bool closedOnly, double d,
                TProgressSink& progress)
{
    const std::size_t before = loops.size();
    const auto replaceLoops = [&](std::vector<TChain>& walked) {
        loops.resize(before);
        std::move(walked.begin(), walked.end(), std::back_inserter(loops));
    };
    // The walk into tips of the pieces, kept where it does better than the loops found.
    const auto walkIntoTips = [&](const TChain& pieces, bool deadEnd) {
        std::vector<TChain> intoTips;
        bool tipsDeadEnd = false;
        if (!Walk(pieces, source, intoTips, closedOnly, d, TLoopMode::Closed, progress, &tipsDeadEnd, THairpins::Turn))
            return false;
        const std::size_t found = loops.size() - before;
        if (!tipsDeadEnd && (intoTips.size() > found || (deadEnd && intoTips.size() == found)))
            replaceLoops(intoTips);
        return true;
    };
    bool deadEnd = false;
    bool lostRun = false;
    if (!Walk(elements, source, loops, closedOnly, d, TLoopMode::Closed, progress, &deadEnd, THairpins::Back, &lostRun))
        return false;
    if (!deadEnd)
        return !lostRun || walkIntoTips(elements, false);
    loops.resize(before);
    deadEnd = false;
    const TChain mended = MendedPieces(elements);
    if (!Walk(mended, source, loops, closedOnly, d, TLoopMode::Closed, progress, &deadEnd))
        return false;
    if (!deadEnd && loops.size() > before)
        return true;
    std::vector<TChain> tight;
    bool tightDeadEnd = false;
    if (!Walk(MendedPieces(PiecesAtFullDistance(elements, source, d)), source, tight, closedOnly, d, TLoopMode::Closed,
              progress, &tightDeadEnd))
        return false;
    if (tight.size() > loops.size() - before) {
        replaceLoops(tight);
        deadEnd = tightDeadEnd;
    }
    return !deadEnd || walkIntoTips(mended, true);
}

} // namespace

bool ExtractLoops(const TChain& elements, const TChain& source, std::vector<TChain>& loops, bool closedOnly, double d,
                  TProgressSink& progress)
{
    return WalkClosed(elements, source, loops, closedOnly, d, progress);
}

bool ExtractLoops(const TChain& elements, const TPreparedSource& source, std::vector<TChain>& loops, bool closedOnly,
                  double d, TProgressSink& progress)
{
    return WalkClosed(elements, source, loops, closedOnly, d, progress);
}

bool ExtractLoopsOpen(const TChain& elements, const TChain& source, bool closedOnly, std::vector<TChain>& loops,
                      double d, TProgressSink& progress)
{
    return Walk(elements, source, loops, closedOnly, d, TLoopMode::Open, progress);
}
