#include "cam/toolpath/SplitAtIntersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "cad/base/Settings.h"
#include "cam/toolpath/CoincidentPieces.h"
#include "cam/toolpath/CutAtAllMeetings.h"
#include "cam/toolpath/ElementBandGrid.h"
#include "cam/toolpath/ElementBoxTree.h"
#include "cam/toolpath/ElementSplit.h"

namespace {

constexpr int NONE = -1;
// What became of an element of the list as given that the part's sweep took
// out of its list (TPartSweep::Gone).
constexpr char GONE = 1;
constexpr char KEPT = 2;

// Pieces lie on their element, so within its box; this much room absorbs the
// rounding of recomputed arc pieces. A piece that strays further still is
// kept in a group of its own that every search looks through.
constexpr double PIECE_ROOM = 0.001;
// Beyond the box margin, the room a meeting point may stand off a segment.
constexpr double SEGMENT_ROOM = 0.0001;
// The half widths of the bands the grid files originals by and searches
// along: a meeting point lies within CROSSING_BOX_MARGIN of both elements,
// and a piece within PIECE_ROOM of its original; the rest is for rounding.
constexpr double HEAD_BAND = CROSSING_BOX_MARGIN + SEGMENT_ROOM + 1e-6;
constexpr double GROUP_BAND = CROSSING_BOX_MARGIN + SEGMENT_ROOM + PIECE_ROOM + 1e-6;
// The most elements kept around the box of the last search (TSplitSweep::Around).
constexpr std::size_t MOST_AROUND = 64;
// The most elements of a group that a removal looks through one by one.
constexpr std::size_t SHORT_GROUP = 8;

// SegmentMeetsBox, always inlined: the pair search runs it for nearly every
// pair it looks at.
[[gnu::always_inline]] inline bool PassesBox(TVect a, TVect b, const TElementBox& box)
{
    double from = 0.0;
    double to = 1.0;
    return ClipLineToBox(a, {b.X - a.X, b.Y - a.Y}, box, from, to);
}

// The cutting's own first test of two arcs, which needs no angles; asked
// here, arcs cut from one circle cost no call.
// Neighbouring arcs of one circle, as an offset circle's are, coincide:
// where the square of the centres' distance leaves that distance well
// within the tolerance, and the radii are equal within it, the circles
// count as one without the distance itself.
[[gnu::always_inline]] inline bool CirclesApart(const TArcSpan& one, const TArcSpan& two)
{
    const double dx = two.Centre.X - one.Centre.X;
    const double dy = two.Centre.Y - one.Centre.Y;
    if (dx * dx + dy * dy <= 0.25 * REAL_EPSILON * REAL_EPSILON && std::abs(one.Radius - two.Radius) <= REAL_EPSILON)
        return true;
    return CirclesNeverMeet(one, two, std::hypot(dx, dy));
}

// The pairs of elements of the list as given whose extents (their boxes
// grown by CROSSING_BOX_MARGIN and PIECE_ROOM, as the sweep files its
// groups by) overlap, found once by sorting the extents along x. Where they
// overlap too much for that to pay, nothing is known.
class TNearElements {
public:
    explicit TNearElements(const std::vector<TElementBox>& extents);

    bool Known() const { return !Start.empty(); }
    // Only when known: the other elements whose extents overlap k's.
    const int* begin(std::size_t k) const { return Near.data() + Start[k]; }
    const int* end(std::size_t k) const { return Near.data() + Start[k + 1]; }

private:
    // Element k's: Near[Start[k]] to Near[Start[k + 1]].
    std::vector<int> Start;
    std::vector<int> Near;
};

// Everything it calls is inlined: it goes over every element a few times,
// and the calls to sort, fill and grow its lists cost about what their work does.
[[gnu::flatten]] TNearElements::TNearElements(const std::vector<TElementBox>& extents)
{
    const std::size_t count = extents.size();
    // A box that is not a number overlaps no other.
    struct TEntry {
        TElementBox Box;
        int Element;
    };
    std::vector<TEntry> entries;
    entries.reserve(count + 1);
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    double widths = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        const TElementBox& box = extents[k];
        if (std::isnan(box.MinX) || std::isnan(box.MinY) || std::isnan(box.MaxX) || std::isnan(box.MaxY))
            continue;
        entries.push_back({box, static_cast<int>(k)});
        low = std::min(low, box.MinX);
        high = std::max(high, box.MinX);
        widths += box.MaxX - box.MinX;
    }
    // The search below looks at about this many pairs: when it is bound to
    // give up, it does not start.
    const std::size_t budget = 16 * count + 1024;
    if (widths / (high - low) * static_cast<double>(entries.size()) > 2.0 * static_cast<double>(budget))
        return;
    const auto byMinX = [](const TEntry& p, const TEntry& q) { return p.Box.MinX < q.Box.MinX; };
    // Ends the scans below: a start that is not a number is never reached.
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    const TEntry stop{{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER}, -1};
    // Outlines spread their elements evenly enough for buckets to sort
    // them in about linear time.
    const double width = high - low;
    if (entries.size() > 64 && std::isfinite(width) && width > 0.0) {
        const std::size_t buckets = entries.size();
        const double scale = static_cast<double>(buckets - 1) / width;
        const auto bucketOf = [&](const TEntry& e) {
            return std::min(buckets - 1, static_cast<std::size_t>((e.Box.MinX - low) * scale));
        };
        std::vector<int> first(buckets + 1, 0);
        for (const TEntry& e : entries)
            ++first[bucketOf(e) + 1];
        for (std::size_t b = 0; b < buckets; ++b)
            first[b + 1] += first[b];
        std::vector<TEntry> sorted(entries.size() + 1);
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (const TEntry& e : entries)
            sorted[static_cast<std::size_t>(fill[bucketOf(e)]++)] = e;
        for (std::size_t b = 0; b < buckets; ++b) {
            if (first[b + 1] - first[b] > 1)
                std::sort(sorted.begin() + first[b], sorted.begin() + first[b + 1], byMinX);
        }
        sorted.back() = stop;
        entries = std::move(sorted);
    } else {
        std::sort(entries.begin(), entries.end(), byMinX);
        entries.push_back(stop);
    }
    // Each pair is met from the one of the two that starts further left.
    // The scan's bound is one of the x tests, and the other is left for the
    // few that meet in y.
    const std::size_t size = entries.size() - 1;
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(2 * count);
    std::size_t left = budget;
    for (std::size_t s = 0; s < size; ++s) {
        const TElementBox& box = entries[s].Box;
        std::size_t t = s + 1;
        for (; entries[t].Box.MinX <= box.MaxX; ++t) {
            const TElementBox& other = entries[t].Box;
            if (box.MinY <= other.MaxY && other.MinY <= box.MaxY && box.MinX <= other.MaxX)
                pairs.emplace_back(entries[s].Element, entries[t].Element);
        }
        if (t - s - 1 >= left)
            return;
        left -= t - s - 1;
    }
    Start.assign(count + 1, 0);
    for (const auto& [i, j] : pairs) {
        ++Start[static_cast<std::size_t>(i) + 1];
        ++Start[static_cast<std::size_t>(j) + 1];
    }
    for (std::size_t k = 0; k < count; ++k)
        Start[k + 1] += Start[k];
    Near.resize(2 * pairs.size());
    std::vector<int> fill(Start.begin(), Start.end() - 1);
    for (const auto& [i, j] : pairs) {
        Near[static_cast<std::size_t>(fill[static_cast<std::size_t>(i)]++)] = j;
        Near[static_cast<std::size_t>(fill[static_cast<std::size_t>(j)]++)] = i;
    }
}

// Whether an element of the list as given cuts some later element of it.
// Every pair the sweep could try is among the pairs tried here, in the same
// order within the pair. So an element of the list that comes to the front
// of the sweep while no piece waits, and cuts no later element, leaves as
// done whatever was cut before it: the sweep would try it only against some
// of those later elements, in vain.
class TLaterCuts {
public:
    TLaterCuts(const TChain& elements, const std::vector<TSplitShape>& shapes, const TNearElements& near)
        : Elements(elements), Shapes(shapes), NearElements(near)
    {
    }

    // Only when the near elements are known.
    bool Cuts(std::size_t k)
    {
        return ForEachCut(k, [](std::size_t, const TChain&, bool, bool) { return true; });
    }

    // Calls stop(j, pieces, kSplit, jSplit) for each later element j that k
    // cuts, with what cutting them gives, until it returns true; whether it did.
    template <typename Stop>
    bool ForEachCut(std::size_t k, Stop&& stop);

private:
    const TChain& Elements;
    const std::vector<TSplitShape>& Shapes;
    const TNearElements& NearElements;
    TChain Pieces;
};

template <typename Stop>
bool TLaterCuts::ForEachCut(std::size_t k, Stop&& stop)
{
    // Its end is read once: the cutting writes memory the compiler cannot
    // tell from the list of near elements.
    const int* const end = NearElements.end(k);
    for (const int* at = NearElements.begin(k); at != end; ++at) {
        const auto j = static_cast<std::size_t>(*at);
        bool kSplit = false;
        bool jSplit = false;
        // The sweep tries no pair whose boxes do not overlap.
        if (j <= k || !BoxesOverlap(Shapes[k].Box, Shapes[j].Box))
            continue;
        if (Shapes[k].Straight && Shapes[j].Straight && SharesEndPoint(Elements[k], Elements[j]))
            continue;
        if (!Shapes[k].Straight && !Shapes[j].Straight && CirclesApart(Shapes[k].Span, Shapes[j].Span))
            continue;
        if (SplitElements(Elements[k], Shapes[k].Span, Shapes[k].Tight, Elements[j], Shapes[j].Span, Shapes[j].Tight,
                          Pieces, kSplit, jSplit) &&
            stop(j, Pieces, kSplit, jSplit))
            return true;
    }
    return false;
}

struct TSweepNode {
    TChainElement Element;
    TElementBox Tight;
    TElementBox Box;
    bool Straight = true;
    // An arc's centre, radius and turn, which every cut it is tried
    // against would otherwise work out again.
    TArcSpan Span;
    // Smaller comes first in the list.
    std::int64_t Order = 0;
    int Group = 0;
    // An original's group whose extent holds the element's box, or NONE.
    // The element meets only elements of that group, of groups whose
    // extents overlap it, and strays, even when it strays itself.
    int Home = NONE;
    // In another group, From is the key it is sorted by (LeftSide).
    // Where the element lies along a straight group's original: the range of
    // its ends' positions.
    double From = 0.0;
    double To = 0.0;
    int Previous = NONE;
    int Next = NONE;
    // Whether the element is still in the list.
    bool Pending = true;
};

// Of two elements whose boxes overlap, whether a straight one passes through
// the other's box, worked out once for the element searched from. Rounding
// may put a meeting point up to the equality tolerance off a segment, hence
// the room. Two segments that share an end are never cut, and most pairs
// of an outline's pieces are such neighbours: they are turned away first.
class TSegmentsPassBoxes {
public:
    TSegmentsPassBoxes(const TChainElement& e, const TElementBox& box)
        : Straight(IsStraight(e)), A(StartPoint(e)), B(EndPoint(e)), RoomyBox(InflateBox(box, SEGMENT_ROOM))
    {
    }

    // The other element, whether it is straight, and its box.
    bool With(const TChainElement& o, bool oStraight, const TElementBox& oBox) const
    {
        if (Straight && oStraight) {
            const TVect c = StartPoint(o);
            const TVect d = EndPoint(o);
            if (EqualPoints(B, c) || EqualPoints(A, d) || EqualPoints(A, c) || EqualPoints(B, d))
                return false;
        }
        return (!Straight || PassesBox(A, B, InflateBox(oBox, SEGMENT_ROOM))) &&
               (!oStraight || PassesBox(StartPoint(o), EndPoint(o), RoomyBox));
    }
    bool With(const TSweepNode& o) const { return With(o.Element, o.Straight, o.Box); }

private:
    bool Straight;
    TVect A;
    TVect B;
    TElementBox RoomyBox;
};

// A short ordered list of node indices. Most groups only ever hold their
// original or a few pieces of it (an outline's corner cut at both ends
// leaves three, and a tip of its neighbour may join them), which stay
// inline instead of each group taking memory of its own.
class TIndexList {
public:
    const int* begin() const { return Heap.empty() ? Inline.data() : Heap.data(); }
    const int* end() const { return begin() + Size; }
    std::size_t size() const { return Size; }

    // Inlined up to the memory of its own, which few lists take.
    [[gnu::always_inline]] void insert(const int* at, int value)
    {
        const auto k = static_cast<std::size_t>(at - begin());
        if (Heap.empty() && Size < Inline.size()) {
            for (std::size_t m = Size; m > k; --m)
                Inline[m] = Inline[m - 1];
            Inline[k] = value;
            ++Size;
            return;
        }
        InsertOnHeap(k, value);
    }

    void erase(const int* at)
    {
        const auto k = static_cast<std::size_t>(at - begin());
        if (Heap.empty()) {
            for (std::size_t m = k; m + 1 < Size; ++m)
                Inline[m] = Inline[m + 1];
        } else {
            Heap.erase(Heap.begin() + static_cast<std::ptrdiff_t>(k));
        }
        --Size;
    }

private:
    [[gnu::noinline]] void InsertOnHeap(std::size_t k, int value)
    {
        if (Heap.empty())
            Heap.assign(Inline.begin(), Inline.begin() + static_cast<std::ptrdiff_t>(Size));
        Heap.insert(Heap.begin() + static_cast<std::ptrdiff_t>(k), value);
        ++Size;
    }

    std::array<int, 4> Inline{};
    std::vector<int> Heap;
    std::size_t Size = 0;
};

// The elements filed under one original element. The pieces of a straight
// original lie along it one after the other, so they are kept sorted by
// position and a search looks only at the stretch that passes its box: on
// a line crossed many times this is what keeps the search short. Other
// groups (an arc's pieces, the strays) are sorted by the left sides of
// their boxes: a corner arc cut many times, or strays scattered over the
// whole list, would otherwise be walked whole by every search near them.
struct TSweepGroup {
    TElementBox Extent;
    bool Straight = false;
    TVect Origin{};
    // Unit direction of a straight original.
    TVect Direction{};
    // A straight group's are ordered by From, and any element ends no
    // further than PIECE_ROOM past the start of every element after it.
    // Another's are ordered by LeftSide, kept in From.
    TIndexList Sorted;
    // Another group's: at least the width of every box in it.
    double Widest = 0.0;
};

// The key another group sorts its elements by. A box that is not a number
// overlaps no other: it goes first, where no search reaches.
double LeftSide(const TSweepNode& n)
{
    return std::isnan(n.Box.MinX) ? -std::numeric_limits<double>::infinity() : n.Box.MinX;
}

// At least the box's width; a width that is not a number counts as endless.
double WidthOf(const TSweepNode& n)
{
    const double width = n.Box.MaxX - n.Box.MinX;
    return std::isnan(width) ? std::numeric_limits<double>::infinity() : width;
}

// Every cut adds a piece or shortens an element, so a run needs far fewer
// cuts than this; reaching it means the cutting does not settle.
std::uint64_t CutsToSettle(std::size_t count)
{
    const auto n = static_cast<std::uint64_t>(count);
    return 4 * n * n + 1000000;
}

// Outlines, even those whose offsets cut each other all along, take a few
// dozen pairs per element. Where the elements cross one another hundreds
// of times, as near the middle of a finely divided curve's offset, every
// piece is tried against all of them again, and the cutting pair by pair
// gives way to cutting every element at all its meeting points at once.
std::uint64_t TriesToGiveUp(std::size_t count)
{
    return 256 * static_cast<std::uint64_t>(count) + (1u << 17);
}

// RepeatsPiece's first test, inlined: most pieces it is asked of start
// elsewhere.
[[gnu::always_inline]] inline bool StartsAt(const TChainElement& e, const TChainElement& other)
{
    return EqualPoints(StartPoint(e), StartPoint(other));
}

// What trying the current element against its candidates came to.
enum class TTried { Cut, NoneCut, Aborted };

// Tries the candidates in list order until one cuts the current element,
// asking the sink after every pair whether the user stopped the sweep.
template <typename TCandidate, typename TSplitPair>
TTried CutWithFirstCandidate(const std::vector<TCandidate>& candidates, TProgressSink& progress, TSplitPair&& splitPair)
{
    for (const TCandidate& other : candidates) {
        const bool cut = splitPair(other);
        if (progress.Aborted())
            return TTried::Aborted;
        if (cut)
            return TTried::Cut;
    }
    return TTried::NoneCut;
}

// The sweep reports progress every tenth of the list (every second element
// of a list shorter than ten).
std::size_t ProgressStep(std::size_t count)
{
    return count / 10 >= 1 ? count / 10 : 2;
}

// Reports the progress whenever the count of elements done reaches a
// multiple of the step. Every element of every list leaves once, and a
// division each cost about what the rest of its leaving does, so the
// multiples are counted down to instead.
class TDoneReports {
public:
    // From the count done so far, which each After then takes one further.
    TDoneReports(std::size_t count, std::size_t done)
        : Step(ProgressStep(count)), Left(Step - done % Step)
    {
    }

    // After an element leaves the sweep as done; count is the list's length
    // at that moment. Inlined, as it is for every element.
    [[gnu::always_inline]] void After(TProgressSink& progress, std::size_t done, std::size_t count)
    {
        if (--Left != 0)
            return;
        Left = Step;
        // Halves round to even, as the processor rounds.
        if (done < count) {
            Last = static_cast<int>(std::nearbyint(done * 50.0 / static_cast<double>(count - 1)));
            progress.SetProgress(Last);
        }
    }

    // The progress last reported, 0 before any.
    int LastProgress() const { return Last; }

private:
    int Last = 0;
    std::size_t Step;
    // How many more elements until the next multiple of Step.
    std::size_t Left;
};

// Two elements of the list as given that cut each other, and what cutting
// them gives.
struct TKnownCut {
    std::size_t First = 0;
    std::size_t Later = 0;
    bool FirstSplit = false;
    bool LaterSplit = false;
    // The pieces: TCutScan::Pieces from From up to To.
    std::size_t From = 0;
    std::size_t To = 0;
};

// What trying every pair of near elements of the list as given finds.
struct TCutScan {
    // False when the scan stopped early: cuts were found all along the
    // list, so nearly all of it would take part in the sweep anyway.
    bool Complete = false;
    // The first element that cuts a later one; the list's length if none does.
    std::size_t First = 0;
    // How many elements, from the first, were tried against the later ones.
    std::size_t Tried = 0;
    // Per element tried: whether it cuts a later one; per element, whether
    // it cuts or is cut by one of those.
    std::vector<char> CutsLater;
    std::vector<char> Cut;
    // Every cut found, in list order of the first element and then of the
    // later one. An element of the list as given reaches the front of the
    // sweep with only such later elements after it, so the sweep finds its
    // cut here instead of working it out again.
    std::vector<TKnownCut> Cuts;
    TChain Pieces;

    // Of an element that cuts a later one, its first cut and the end of its cuts.
    std::pair<const TKnownCut*, const TKnownCut*> CutsOf(std::size_t first) const
    {
        const auto from = std::lower_bound(Cuts.begin(), Cuts.end(), first,
                                           [](const TKnownCut& cut, std::size_t k) { return cut.First < k; });
        auto to = from;
        while (to != Cuts.end() && to->First == first)
            ++to;
        return {Cuts.data() + (from - Cuts.begin()), Cuts.data() + (to - Cuts.begin())};
    }
};

// The list from the element under test onwards, with every element filed
// under the box (of one of the original elements) that holds it.
//
// It cuts exactly as testing every later element in turn would: elements
// before the one under test are never tested again, so they leave as done;
// a cut puts its pieces at the front, where testing resumes; and a pair whose
// boxes, grown by CROSSING_BOX_MARGIN, do not meet is never cut, nor is a
// segment cut with an element whose box it misses by more than the room
// for rounding. Testing only the other pairs, in list order, therefore
// finds the same first cut every time.
class TSplitSweep {
public:
    // Starts with the elements before first already done: none of them
    // meets a later element, so the sweep would pass them over untouched.
    // What the first elements of the list cut may be known: the scan
    // answers for as many as it tried.
    TSplitSweep(const TChain& elements, const std::vector<TSplitShape>& shapes,
                const std::vector<TElementBox>& extents, const TNearElements& near, std::size_t first,
                TLaterCuts& laterCuts, const TCutScan& scan, TProgressSink& progress);

    enum class TEnd { Done, Aborted, GaveUp };
    // GaveUp where it tried more pairs than TriesToGiveUp allows, or cut
    // more than CutsToSettle does.
    TEnd Run();
    // Whether the run cut anything.
    bool Cut() const { return Splits > 0; }
    TChain TakeResult();
    // The progress the run last reported.
    int LastProgress() const { return Reports.LastProgress(); }

private:
    // Inlined, as ShapeInto is: every element and piece of a run is filed
    // and searched from through them, and their calls cost about what
    // their work does.
    [[gnu::always_inline]] inline int AddNode(const TChainElement& e, const TSplitShape& shape, std::int64_t order,
                                              int groupHint1, int groupHint2, int homeHint1, int homeHint2);
    [[gnu::always_inline]] inline bool FileInGroup(int node, int group);
    void RemoveFromGroup(int node);
    template <typename Visit>
    [[gnu::always_inline]] inline void VisitGroupNear(int group, const TElementBox& box, Visit&& visit) const;
    void PushFront(int node);
    void Unlink(int node);
    void CollectCandidates(int node);
    template <typename ForGroups>
    void CollectCandidatesIn(int node, ForGroups&& forGroups);
    bool CollectCandidatesAround(int node);
    bool SplitPair(int i, int j);
    bool SplitAsKnown(int node);
    void PutPieces(int i, int j, bool iSplit, bool jSplit);
    bool PassesOver(int node);
    bool Known(int node) const;
    bool LaterCutPending(int node) const;

    TProgressSink& Progress;
    // From the elements before the first, which start as done.
    TDoneReports Reports;
    TLaterCuts& LaterCuts;
    // Per element of the list as given, as far as the scan tried: whether
    // it cuts a later one, and which.
    const TCutScan& Scan;
    // The node of each element of the list as given that is in the sweep.
    std::vector<int> NodeOfOriginal;
    // Asking whether an element cuts a later one costs about what trying it
    // in the sweep does; where the answer keeps being yes (every corner of
    // an outline cut), it is asked ever more rarely.
    // The first element is known to cut.
    std::size_t AskEvery = 2;
    std::size_t UntilAsk = 2;
    const TChain& Originals;
    std::vector<TElementBox> GroupExtents;
    const TNearElements& NearOriginals;
    // Where the near originals are not known, and for elements that stray
    // from their original; built when first needed.
    std::optional<TElementBandGrid> Grid;
    int StrayGroup = 0;
    std::vector<TSweepGroup> Groups;
    std::vector<TSweepNode> Nodes;
    // Slots of elements that left the list; reusing them keeps the nodes
    // few and close together however many cuts a run makes.
    std::vector<int> FreeNodes;
    int Head = NONE;
    int Tail = NONE;
    std::int64_t FrontOrder = 0;
    std::size_t PendingCount = 0;
    TChain Done;
    std::vector<int> Candidates;
    // Every element in the list whose box overlaps AroundBox, and some
    // others: those a search from a home found overlapping the box of the
    // element searched, together with every piece cut since. An element
    // whose box lies in AroundBox finds all it can meet among them, without
    // a search: the pieces of the element searched, which come to the front
    // one after the other, mostly do.
    std::vector<int> Around;
    TElementBox AroundBox{};
    bool AroundKnown = false;
    TChain Pieces;
    // The shape of each piece in turn, made in place. A segment's leaves the
    // span of the arc before it, which nothing reads.
    TSplitShape PieceShape;
    std::uint64_t Splits = 0;
    std::uint64_t SplitCap = 0;
    std::uint64_t Tries = 0;
    std::uint64_t TryCap = 0;
};

TSplitSweep::TSplitSweep(const TChain& elements, const std::vector<TSplitShape>& shapes,
                         const std::vector<TElementBox>& extents, const TNearElements& near, std::size_t first,
                         TLaterCuts& laterCuts, const TCutScan& scan, TProgressSink& progress)
    : Progress(progress), Reports(elements.size(), first), LaterCuts(laterCuts), Scan(scan), Originals(elements),
      GroupExtents(extents), NearOriginals(near), StrayGroup(static_cast<int>(elements.size())),
      Groups(elements.size() + 1)
{
    for (std::size_t k = 0; k < elements.size(); ++k) {
        TSweepGroup& group = Groups[k];
        group.Extent = GroupExtents[k];
        const TChainElement& e = elements[k];
        // An arc's group needs no direction.
        const double length = IsStraight(e) ? std::hypot(e.X2 - e.X1, e.Y2 - e.Y1) : 0.0;
        group.Straight = length > 0.0;
        if (group.Straight) {
            group.Origin = StartPoint(e);
            group.Direction = {(e.X2 - e.X1) / length, (e.Y2 - e.Y1) / length};
        }
    }
    // Most cuts leave three pieces where there were two elements.
    Nodes.reserve(elements.size() * 4);
    Done.reserve(elements.size());
    Done.assign(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(first));
    NodeOfOriginal.assign(elements.size(), NONE);
    for (std::size_t k = first; k < elements.size(); ++k) {
        const int node = AddNode(elements[k], shapes[k], static_cast<std::int64_t>(k), static_cast<int>(k),
                                 StrayGroup, NONE, NONE);
        NodeOfOriginal[k] = node;
        Nodes[node].Previous = Tail;
        if (Tail == NONE)
            Head = node;
        else
            Nodes[Tail].Next = node;
        Tail = node;
    }
    PendingCount = elements.size() - first;
    SplitCap = CutsToSettle(elements.size());
    TryCap = TriesToGiveUp(elements.size());
}

int TSplitSweep::AddNode(const TChainElement& e, const TSplitShape& shape, std::int64_t order, int groupHint1,
                         int groupHint2, int homeHint1, int homeHint2)
{
    int index = 0;
    if (FreeNodes.empty()) {
        index = static_cast<int>(Nodes.size());
        Nodes.emplace_back();
    } else {
        index = FreeNodes.back();
        FreeNodes.pop_back();
    }
    // Made in its slot rather than copied there, every field as a new
    // node's: every cut makes a few.
    TSweepNode& node = Nodes[index];
    node.Element = e;
    node.Tight = shape.Tight;
    node.Box = shape.Box;
    node.Straight = shape.Straight;
    node.Span = shape.Span;
    node.Order = order;
    node.Group = 0;
    node.Home = NONE;
    node.From = 0.0;
    node.To = 0.0;
    node.Previous = NONE;
    node.Next = NONE;
    node.Pending = true;
    for (const int group : {groupHint1, groupHint2}) {
        if (group != StrayGroup && FileInGroup(index, group)) {
            Nodes[index].Home = group;
            return index;
        }
    }
    for (const int home : {homeHint1, homeHint2}) {
        if (home != NONE && BoxContains(Groups[home].Extent, Nodes[index].Box)) {
            Nodes[index].Home = home;
            break;
        }
    }
    FileInGroup(index, StrayGroup);
    return index;
}

// A straight group takes only a segment lying along its original within
// PIECE_ROOM that does not reach over its neighbours by more than that: then
// the stretch a search walks holds every element whose box can meet the
// searched box. Anything else goes to the plain lists.
bool TSplitSweep::FileInGroup(int node, int group)
{
    TSweepNode& n = Nodes[node];
    TSweepGroup& g = Groups[group];
    if (group != StrayGroup && !BoxContains(g.Extent, n.Box))
        return false;
    if (!g.Straight) {
        n.Group = group;
        n.From = LeftSide(n);
        const auto at = std::lower_bound(g.Sorted.begin(), g.Sorted.end(), n.From,
                                         [&](int k, double from) { return Nodes[k].From < from; });
        g.Sorted.insert(at, node);
        g.Widest = std::max(g.Widest, WidthOf(n));
        return true;
    }
    if (!n.Straight)
        return false;
    const auto offLine = [&](TVect p) {
        return std::abs((p.X - g.Origin.X) * g.Direction.Y - (p.Y - g.Origin.Y) * g.Direction.X);
    };
    const auto along = [&](TVect p) { return (p.X - g.Origin.X) * g.Direction.X + (p.Y - g.Origin.Y) * g.Direction.Y; };
    const TVect a = StartPoint(n.Element);
    const TVect b = EndPoint(n.Element);
    if (offLine(a) > PIECE_ROOM || offLine(b) > PIECE_ROOM)
        return false;
    n.From = std::min(along(a), along(b));
    n.To = std::max(along(a), along(b));
    const auto at = std::lower_bound(g.Sorted.begin(), g.Sorted.end(), n.From,
                                     [&](int k, double from) { return Nodes[k].From < from; });
    if (at != g.Sorted.begin() && Nodes[*(at - 1)].To > n.From + PIECE_ROOM)
        return false;
    if (at != g.Sorted.end() && n.To > Nodes[*at].From + PIECE_ROOM)
        return false;
    n.Group = group;
    g.Sorted.insert(at, node);
    return true;
}

void TSplitSweep::RemoveFromGroup(int node)
{
    TSweepNode& n = Nodes[node];
    TSweepGroup& g = Groups[n.Group];
    // Most groups hold a few elements, fewer to look at than to search.
    auto at = g.Sorted.size() <= SHORT_GROUP
                  ? g.Sorted.begin()
                  : std::lower_bound(g.Sorted.begin(), g.Sorted.end(), n.From,
                                     [&](int k, double from) { return Nodes[k].From < from; });
    while (*at != node)
        ++at;
    g.Sorted.erase(at);
    // Once the widest leaves, the bound tightens again: an arc's first
    // piece spans the whole group, its later ones are short.
    if (!g.Straight && WidthOf(n) >= g.Widest) {
        g.Widest = 0.0;
        for (const int other : g.Sorted)
            g.Widest = std::max(g.Widest, WidthOf(Nodes[other]));
    }
}

// Calls visit for every element of the group whose box can overlap the
// given box, and for some others.
template <typename Visit>
void TSplitSweep::VisitGroupNear(int group, const TElementBox& box, Visit&& visit) const
{
    const TSweepGroup& g = Groups[group];
    if (!g.Straight) {
        // A box that overlaps this one starts no further left than the
        // widest box before it; the slack covers the rounding of the widths.
        const double reach = g.Widest + 1e-12 * (std::abs(box.MinX) + g.Widest);
        const double from = box.MinX - reach;
        // Short lists are walked from their start.
        const int* at = g.Sorted.size() <= 8
                            ? g.Sorted.begin()
                            : std::lower_bound(g.Sorted.begin(), g.Sorted.end(), from,
                                               [&](int k, double f) { return Nodes[k].From < f; });
        for (; at != g.Sorted.end() && Nodes[*at].From <= box.MaxX; ++at)
            visit(*at);
        return;
    }
    // A piece or two are fewer to look at than the stretch is to find; the
    // caller looks at the boxes of what it is given anyway. More are not:
    // in a crowded list, where most groups offered lie off the box, the
    // search turns them away sooner.
    if (g.Sorted.size() <= 2) {
        for (const int other : g.Sorted)
            visit(other);
        return;
    }
    // A candidate segment passes within SEGMENT_ROOM of the box, and its
    // points lie within PIECE_ROOM of the original's line: where that line
    // runs through the box so grown (and a little more for rounding) is the
    // stretch to walk.
    const TElementBox room = InflateBox(box, SEGMENT_ROOM + PIECE_ROOM + 1e-6);
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    if (!ClipLineToBox(g.Origin, g.Direction, room, from, to))
        return;
    const int* const begin = g.Sorted.begin();
    const int* const end = g.Sorted.end();
    const int* const first =
        std::lower_bound(begin, end, from, [&](int k, double f) { return Nodes[k].From < f; });
    for (const int* at = first; at != begin;) {
        --at;
        if (Nodes[*at].To < from - PIECE_ROOM)
            break;
        visit(*at);
    }
    for (const int* at = first; at != end && Nodes[*at].From <= to; ++at)
        visit(*at);
}

void TSplitSweep::PushFront(int node)
{
    Nodes[node].Previous = NONE;
    Nodes[node].Next = Head;
    if (Head != NONE)
        Nodes[Head].Previous = node;
    else
        Tail = node;
    Head = node;
    ++PendingCount;
}

void TSplitSweep::Unlink(int node)
{
    TSweepNode& n = Nodes[node];
    n.Pending = false;
    if (n.Previous != NONE)
        Nodes[n.Previous].Next = n.Next;
    else
        Head = n.Next;
    if (n.Next != NONE)
        Nodes[n.Next].Previous = n.Previous;
    else
        Tail = n.Previous;
    RemoveFromGroup(node);
    --PendingCount;
    FreeNodes.push_back(node);
}

// Only elements that can meet the node: their boxes overlap, and a straight
// one of the two passes through the other's box.
template <typename ForGroups>
void TSplitSweep::CollectCandidatesIn(int node, ForGroups&& forGroups)
{
    Candidates.clear();
    // The node too: when a cut leaves it whole, pieces before it meet it.
    Around.assign(1, node);
    const TSweepNode& n = Nodes[node];
    const TElementBox box = n.Box;
    const TSegmentsPassBoxes segmentsPass(n.Element, n.Box);
    const auto collectGroup = [&](int group) {
        VisitGroupNear(group, box, [&](int other) {
            const TSweepNode& o = Nodes[other];
            if (other == node || !BoxesOverlap(o.Box, box))
                return;
            Around.push_back(other);
            if (segmentsPass.With(o))
                Candidates.push_back(other);
        });
    };
    // By box alone: Around must hold what overlaps the box, whichever
    // element it serves.
    forGroups(n, [&](int group) {
        if (BoxesOverlap(GroupExtents[group], box))
            collectGroup(group);
    });
    collectGroup(StrayGroup);
    std::sort(Candidates.begin(), Candidates.end(),
              [&](int p, int q) { return Nodes[p].Order < Nodes[q].Order; });
}

// A search from the node's home finds every element in the list whose box
// overlaps the node's and passes CollectCandidatesIn's tests, nothing else,
// so the same are found among those around a box that holds the node's.
bool TSplitSweep::CollectCandidatesAround(int node)
{
    if (!AroundKnown || !BoxContains(AroundBox, Nodes[node].Box))
        return false;
    Candidates.clear();
    const TSweepNode& n = Nodes[node];
    const TElementBox box = n.Box;
    const TSegmentsPassBoxes segmentsPass(n.Element, n.Box);
    for (const int other : Around) {
        const TSweepNode& o = Nodes[other];
        if (other != node && o.Pending && BoxesOverlap(o.Box, box) && segmentsPass.With(o))
            Candidates.push_back(other);
    }
    std::sort(Candidates.begin(), Candidates.end(),
              [&](int p, int q) { return Nodes[p].Order < Nodes[q].Order; });
    return true;
}

void TSplitSweep::CollectCandidates(int node)
{
    if (Nodes[node].Home != NONE && NearOriginals.Known()) {
        if (CollectCandidatesAround(node))
            return;
        // The node lies in its home's extent, and any element it can meet
        // outside the strays lies in its own group's; their extents overlap.
        CollectCandidatesIn(node, [&](const TSweepNode& n, auto&& visitGroup) {
            visitGroup(n.Home);
            const auto group = static_cast<std::size_t>(n.Home);
            for (const int* other = NearOriginals.begin(group); other != NearOriginals.end(group); ++other)
                visitGroup(*other);
        });
        AroundBox = Nodes[node].Box;
        AroundKnown = true;
        return;
    }
    // Elements outside the bands the grid searches are not found.
    AroundKnown = false;
    if (!Grid)
        Grid.emplace(GroupExtents, Originals, GROUP_BAND);
    // Elements that meet share a point, which lies in both bands.
    CollectCandidatesIn(node, [&](const TSweepNode& n, auto&& visitGroup) {
        Grid->Visit(n.Element, n.Box, HEAD_BAND, visitGroup);
    });
}

// Cuts the pair and, when pieces result, puts them in place of the cut
// elements in front of the list.
bool TSplitSweep::SplitPair(int i, int j)
{
    ++Tries;
    bool iSplit = false;
    bool jSplit = false;
    // The candidates include no two segments that share an end.
    if (!SplitElements(Nodes[i].Element, Nodes[i].Span, Nodes[i].Tight, Nodes[j].Element, Nodes[j].Span,
                       Nodes[j].Tight, Pieces, iSplit, jSplit))
        return false;
    PutPieces(i, j, iSplit, jSplit);
    return true;
}

// The node at the front, an element of the list as given that the scan
// tried, against the candidates, which are later elements of that list:
// the first of them that it cuts, with the pieces the scan found. Cutting
// the same two gives the same pieces, and none of the others cuts.
bool TSplitSweep::SplitAsKnown(int node)
{
    auto [cut, end] = Scan.CutsOf(static_cast<std::size_t>(Nodes[node].Order));
    for (const int other : Candidates) {
        const auto later = static_cast<std::size_t>(Nodes[other].Order);
        while (cut != end && cut->Later < later)
            ++cut;
        if (cut == end)
            return false;
        if (cut->Later == later) {
            Pieces.assign(Scan.Pieces.begin() + static_cast<std::ptrdiff_t>(cut->From),
                          Scan.Pieces.begin() + static_cast<std::ptrdiff_t>(cut->To));
            PutPieces(node, other, cut->FirstSplit, cut->LaterSplit);
            return true;
        }
    }
    return false;
}

// Puts the pieces in place of the cut elements in front of the list.
void TSplitSweep::PutPieces(int i, int j, bool iSplit, bool jSplit)
{
    const int iGroup = Nodes[i].Group;
    const int jGroup = Nodes[j].Group;
    const int iHome = Nodes[i].Home;
    const int jHome = Nodes[j].Home;
    if (jSplit)
        Unlink(j);
    if (iSplit)
        Unlink(i);
    // Before their slots are taken again: what left the list leaves Around,
    // and every piece joins it.
    if (AroundKnown)
        std::erase_if(Around, [&](int other) { return !Nodes[other].Pending; });
    // Where cuts pile up pieces around one box, a search costs less.
    AroundKnown = AroundKnown && Around.size() <= MOST_AROUND;
    FrontOrder -= static_cast<std::int64_t>(Pieces.size());
    for (std::size_t k = Pieces.size(); k-- > 0;) {
        ShapeInto(Pieces[k], PieceShape);
        const int node = AddNode(Pieces[k], PieceShape, FrontOrder + static_cast<std::int64_t>(k), iGroup,
                                 jGroup, iHome, jHome);
        PushFront(node);
        if (AroundKnown)
            Around.push_back(node);
    }
}

// Whether the node at the front, an element of the list as given, surely
// leaves as done.
bool TSplitSweep::PassesOver(int node)
{
    const std::int64_t order = Nodes[node].Order;
    if (Known(node))
        return !Scan.CutsLater[static_cast<std::size_t>(order)] || !LaterCutPending(node);
    if (order < 0 || !NearOriginals.Known() || --UntilAsk > 0)
        return false;
    if (!LaterCuts.Cuts(static_cast<std::size_t>(Nodes[node].Order))) {
        AskEvery = 1;
        UntilAsk = 1;
        return true;
    }
    AskEvery = std::min<std::size_t>(2 * AskEvery, 64);
    UntilAsk = AskEvery;
    return false;
}

// Whether the scan tried the node, an element of the list as given.
bool TSplitSweep::Known(int node) const
{
    const std::int64_t order = Nodes[node].Order;
    return order >= 0 && static_cast<std::size_t>(order) < Scan.Tried;
}

// Whether some element the scan found the node to cut is still in the list:
// once others have cut them all, the node leaves as done.
bool TSplitSweep::LaterCutPending(int node) const
{
    const auto [from, to] = Scan.CutsOf(static_cast<std::size_t>(Nodes[node].Order));
    for (const TKnownCut* cut = from; cut != to; ++cut) {
        const std::size_t later = cut->Later;
        const int other = NodeOfOriginal[later];
        if (other != NONE && Nodes[other].Pending && Nodes[other].Order == static_cast<std::int64_t>(later))
            return true;
    }
    return false;
}

// Everything it calls here is inlined: every element and piece passes
// through the search, the cutting's bookkeeping and the list's upkeep, each
// a few steps that cost about what a call does.
[[gnu::flatten]] TSplitSweep::TEnd TSplitSweep::Run()
{
    while (Head != NONE) {
        Progress.PumpMessages();
        if (Progress.Aborted())
            return TEnd::Aborted;
        if (Tries > TryCap)
            return TEnd::GaveUp;
        const int current = Head;
        bool split = false;
        if (!PassesOver(current))
            CollectCandidates(current);
        else
            Candidates.clear();
        if (Known(current)) {
            split = !Candidates.empty() && SplitAsKnown(current);
            if (split && Progress.Aborted())
                return TEnd::Aborted;
        } else {
            const TTried tried =
                CutWithFirstCandidate(Candidates, Progress, [&](int other) { return SplitPair(current, other); });
            if (tried == TTried::Aborted)
                return TEnd::Aborted;
            split = tried == TTried::Cut;
        }
        if (split) {
            if (++Splits > SplitCap)
                return TEnd::GaveUp;
            continue;
        }
        Done.push_back(Nodes[current].Element);
        Unlink(current);
        Reports.After(Progress, Done.size(), Done.size() + PendingCount);
    }
    return TEnd::Done;
}

TChain TSplitSweep::TakeResult()
{
    while (Head != NONE) {
        Done.push_back(Nodes[Head].Element);
        Head = Nodes[Head].Next;
    }
    return std::move(Done);
}

// Beyond this many, plus half the elements tried, cut elements are
// too many for a part to pay.
constexpr std::size_t FEW_CUT_ELEMENTS = 48;

// Everything it calls here is inlined: it tries every near pair of the list.
[[gnu::flatten]] TCutScan ScanCuts(std::size_t count, TLaterCuts& laterCuts)
{
    TCutScan scan;
    scan.First = count;
    scan.CutsLater.assign(count, 0);
    scan.Cut.assign(count, 0);
    std::size_t cut = 0;
    const auto mark = [&](std::size_t k) {
        cut += scan.Cut[k] == 0 ? 1 : 0;
        scan.Cut[k] = 1;
    };
    for (std::size_t k = 0; k < count; ++k) {
        laterCuts.ForEachCut(k, [&](std::size_t j, const TChain& pieces, bool kSplit, bool jSplit) {
            scan.CutsLater[k] = 1;
            mark(k);
            mark(j);
            scan.Cuts.push_back({k, j, kSplit, jSplit, scan.Pieces.size(), scan.Pieces.size() + pieces.size()});
            scan.Pieces.insert(scan.Pieces.end(), pieces.begin(), pieces.end());
            return false;
        });
        if (scan.CutsLater[k]) {
            auto from = scan.Cuts.end();
            while (from != scan.Cuts.begin() && (from - 1)->First == k)
                --from;
            std::sort(from, scan.Cuts.end(), [](const TKnownCut& p, const TKnownCut& q) { return p.Later < q.Later; });
            if (scan.First == count)
                scan.First = k;
        }
        scan.Tried = k + 1;
        if (cut > FEW_CUT_ELEMENTS + k / 2)
            return scan;
    }
    scan.Complete = true;
    return scan;
}

// The elements of the list near its cuts, swept alone, exactly as the
// whole list would be. The rest cut no element and no element cuts them:
// each leaves as done when its turn comes, before the sweep reaches the
// next element of the list as given. The part is every element cut and
// every element near one; an element of it is closed when every element
// near it is in the part too. Each piece is filed under the closed element
// whose extent holds its box (its home): whatever it can meet has a box
// overlapping its own, so lies in the extent of its home or of an element
// near it, and is an element of the part filed there. A piece that has no
// such home might reach beyond the part, and the run stops for the whole
// list to be swept instead.
//
// An element of the list as given reaches the front only once every piece
// before it has left, with nothing but later such elements after it: the
// scan found which of those it cuts, so it needs no search at all.
//
// Where none of the rest repeats another element of the list as given
// (RepeatsPiece), the sweep drops repeats itself, as DropCoincidentRepeats
// would: an element of the part leaving as done is looked up among those
// kept before it, filed as the pieces are. Its repeats start and end where
// it does, so their boxes overlap its own; none of the rest repeats
// anything, so none of them is looked at.
class TPartSweep {
public:
    TPartSweep(const TChain& elements, const std::vector<TSplitShape>& shapes, const std::vector<TElementBox>& extents,
               const TNearElements& near, const TCutScan& scan, TProgressSink& progress);

    bool Run();
    // Without the repeats of a run that came to its end, where they were dropped.
    TChain TakeResult();
    // Whether the run stopped because a piece could reach beyond the part.
    bool LeftThePart() const { return LeftPart; }
    // Whether the result is left with repeats for DropCoincidentRepeats.
    bool LeavesRepeats() const { return !DropRepeats || !Completed; }

private:
    struct TPiece {
        TChainElement Element;
        TSplitShape Shape;
        // Smaller comes first in the list; every piece comes before every
        // element of the list as given.
        std::int64_t Order = 0;
        std::size_t Home = 0;
        // The other pieces filed under the same home, in the list or, once
        // done and kept, among the done.
        int Previous = NONE;
        int Next = NONE;
    };
    // An element of the list as given (Piece NONE, its place is Order) or a piece.
    struct TItem {
        std::int64_t Order;
        int Piece;
    };

    const TChainElement& ElementOf(TItem item) const;
    const TSplitShape& ShapeOf(TItem item) const;
    std::size_t HomeOf(TItem item) const;
    void CollectCandidates(int piece);
    bool SplitAsKnown(std::size_t k);
    bool SplitPair(TItem i, TItem j);
    void PutPieces(TItem i, TItem j, bool iSplit, bool jSplit, const TChainElement* cut, std::size_t count);
    bool RepeatsKept(TItem item) const;
    void Remove(TItem item, bool kept);
    void LeaveRest();

    const TChain& Elements;
    const std::vector<TSplitShape>& Shapes;
    const std::vector<TElementBox>& Extents;
    const TNearElements& Near;
    const TCutScan& Scan;
    TProgressSink& Progress;
    // The part's elements and the rest, each in list order, and how far
    // the sweep has come through each.
    std::vector<std::size_t> Members;
    std::vector<std::size_t> Rest;
    std::size_t NextMember = 0;
    std::size_t NextRest = 0;
    // The scan's first cut whose element has not come to the front yet:
    // the elements of the list as given come in list order, as the cuts do.
    std::size_t NextCut = 0;
    // Per element of the list as given: whether it is closed, whether it has
    // left the list (GONE, or KEPT when done and kept), and the first piece
    // filed under it in the list and among the done.
    std::vector<char> Closed;
    std::vector<char> Gone;
    std::vector<int> FirstPiece;
    std::vector<int> FirstDone;
    std::vector<TPiece> Pieces;
    // Slots of pieces that left the list.
    std::vector<int> FreePieces;
    // The pieces in the list, the first at the back.
    std::vector<int> Front;
    std::int64_t FrontOrder = 0;
    std::size_t PendingCount = 0;
    bool LeftPart = false;
    bool DropRepeats = true;
    bool Completed = false;
    TChain Done;
    // Per element of Done: whether it repeats one kept before it.
    std::vector<char> Repeats;
    std::vector<TItem> Candidates;
    TChain NewPieces;
    std::uint64_t Splits = 0;
    std::uint64_t SplitCap = 0;
};

// Everything it calls is inlined: it goes over every element and those near it.
[[gnu::flatten]] TPartSweep::TPartSweep(const TChain& elements, const std::vector<TSplitShape>& shapes,
                                        const std::vector<TElementBox>& extents, const TNearElements& near,
                                        const TCutScan& scan, TProgressSink& progress)
    : Elements(elements), Shapes(shapes), Extents(extents), Near(near), Scan(scan), Progress(progress),
      Closed(elements.size(), 0), Gone(elements.size(), 0), FirstPiece(elements.size(), NONE),
      FirstDone(elements.size(), NONE)
{
    const std::size_t count = elements.size();
    std::vector<char> inPart(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        if (!scan.Cut[k])
            continue;
        inPart[k] = 1;
        // The ends are read once: the compiler cannot tell the marks written
        // here and below from the list of near elements.
        const int* const end = near.end(k);
        for (const int* other = near.begin(k); other != end; ++other)
            inPart[static_cast<std::size_t>(*other)] = 1;
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!inPart[k]) {
            Rest.push_back(k);
            continue;
        }
        Members.push_back(k);
        Closed[k] = static_cast<char>(std::all_of(near.begin(k), near.end(k), [&](int other) {
            return inPart[static_cast<std::size_t>(other)] != 0;
        }));
    }
    // An element of the part that repeats another is found as pieces are;
    // one of the rest would not be.
    for (const std::size_t k : Rest) {
        const TChainElement& e = elements[k];
        const int* const end = near.end(k);
        for (const int* at = near.begin(k); at != end; ++at) {
            const TChainElement& other = elements[static_cast<std::size_t>(*at)];
            if (StartsAt(other, e) && (RepeatsPiece(e, other) || RepeatsPiece(other, e)))
                DropRepeats = false;
        }
    }
    PendingCount = count;
    // About as many pieces as the scan's cuts make, kept while done: room
    // for a quarter more keeps them from moving. Every element and piece
    // leaves as done once, so the done need room for both.
    const std::size_t pieces = scan.Pieces.size() + scan.Pieces.size() / 4;
    Done.reserve(count + pieces);
    Repeats.reserve(count + pieces);
    Pieces.reserve(pieces);
    SplitCap = CutsToSettle(count);
}

const TChainElement& TPartSweep::ElementOf(TItem item) const
{
    return item.Piece == NONE ? Elements[static_cast<std::size_t>(item.Order)]
                              : Pieces[static_cast<std::size_t>(item.Piece)].Element;
}

const TSplitShape& TPartSweep::ShapeOf(TItem item) const
{
    return item.Piece == NONE ? Shapes[static_cast<std::size_t>(item.Order)]
                              : Pieces[static_cast<std::size_t>(item.Piece)].Shape;
}

std::size_t TPartSweep::HomeOf(TItem item) const
{
    return item.Piece == NONE ? static_cast<std::size_t>(item.Order)
                              : Pieces[static_cast<std::size_t>(item.Piece)].Home;
}

// Every element in the list, other than the piece, whose box overlaps the
// piece's and passes the segments' tests, in list order.
void TPartSweep::CollectCandidates(int piece)
{
    Candidates.clear();
    const TPiece& n = Pieces[static_cast<std::size_t>(piece)];
    const TElementBox& box = n.Shape.Box;
    const TSegmentsPassBoxes segmentsPass(n.Element, box);
    const auto visitHome = [&](std::size_t home) {
        if (!Gone[home]) {
            const TSplitShape& o = Shapes[home];
            if (BoxesOverlap(o.Box, box) && segmentsPass.With(Elements[home], o.Straight, o.Box))
                Candidates.push_back({static_cast<std::int64_t>(home), NONE});
        }
        for (int other = FirstPiece[home]; other != NONE; other = Pieces[static_cast<std::size_t>(other)].Next) {
            const TPiece& o = Pieces[static_cast<std::size_t>(other)];
            if (other != piece && BoxesOverlap(o.Shape.Box, box) &&
                segmentsPass.With(o.Element, o.Shape.Straight, o.Shape.Box))
                Candidates.push_back({o.Order, other});
        }
    };
    visitHome(n.Home);
    // Its end is read once, as the candidates grow.
    const int* const end = Near.end(n.Home);
    for (const int* other = Near.begin(n.Home); other != end; ++other)
        visitHome(static_cast<std::size_t>(*other));
    std::sort(Candidates.begin(), Candidates.end(), [](TItem p, TItem q) { return p.Order < q.Order; });
}

// The first later element of the list as given, still in it, that k cuts
// and that passes the tests a search would.
bool TPartSweep::SplitAsKnown(std::size_t k)
{
    if (!Scan.CutsLater[k])
        return false;
    const TSplitShape& shape = Shapes[k];
    const TSegmentsPassBoxes segmentsPass(Elements[k], shape.Box);
    // k cuts a later element, so one of the cuts is k's.
    while (Scan.Cuts[NextCut].First < k)
        ++NextCut;
    for (auto cut = Scan.Cuts.begin() + static_cast<std::ptrdiff_t>(NextCut); cut != Scan.Cuts.end() && cut->First == k;
         ++cut) {
        const std::size_t later = cut->Later;
        const TSplitShape& o = Shapes[later];
        if (Gone[later] || !BoxesOverlap(o.Box, shape.Box) || !segmentsPass.With(Elements[later], o.Straight, o.Box))
            continue;
        PutPieces({static_cast<std::int64_t>(k), NONE}, {static_cast<std::int64_t>(later), NONE}, cut->FirstSplit,
                  cut->LaterSplit, Scan.Pieces.data() + cut->From, cut->To - cut->From);
        return true;
    }
    return false;
}

bool TPartSweep::SplitPair(TItem i, TItem j)
{
    bool iSplit = false;
    bool jSplit = false;
    const TSplitShape& a = ShapeOf(i);
    const TSplitShape& b = ShapeOf(j);
    if (!SplitElements(ElementOf(i), a.Span, a.Tight, ElementOf(j), b.Span, b.Tight, NewPieces, iSplit, jSplit))
        return false;
    PutPieces(i, j, iSplit, jSplit, NewPieces.data(), NewPieces.size());
    return true;
}

// Puts the count pieces from cut on in place of the cut elements in front
// of the list.
void TPartSweep::PutPieces(TItem i, TItem j, bool iSplit, bool jSplit, const TChainElement* cut, std::size_t count)
{
    const std::size_t iHome = HomeOf(i);
    const std::size_t jHome = HomeOf(j);
    if (jSplit)
        Remove(j, false);
    if (iSplit)
        Remove(i, false);
    FrontOrder -= static_cast<std::int64_t>(count);
    for (std::size_t k = count; k-- > 0;) {
        int slot = 0;
        if (FreePieces.empty()) {
            slot = static_cast<int>(Pieces.size());
            Pieces.emplace_back();
        } else {
            slot = FreePieces.back();
            FreePieces.pop_back();
        }
        TPiece& piece = Pieces[static_cast<std::size_t>(slot)];
        piece.Element = cut[k];
        ShapeInto(cut[k], piece.Shape);
        piece.Order = FrontOrder + static_cast<std::int64_t>(k);
        const auto holds = [&](std::size_t home) {
            return Closed[home] && BoxContains(Extents[home], piece.Shape.Box);
        };
        const bool inI = holds(iHome);
        piece.Home = inI ? iHome : jHome;
        LeftPart = LeftPart || !(inI || holds(jHome));
        piece.Previous = NONE;
        piece.Next = FirstPiece[piece.Home];
        if (piece.Next != NONE)
            Pieces[static_cast<std::size_t>(piece.Next)].Previous = slot;
        FirstPiece[piece.Home] = slot;
        Front.push_back(slot);
        ++PendingCount;
    }
}

// Whether the element, leaving as done, repeats one kept before it.
bool TPartSweep::RepeatsKept(TItem item) const
{
    const TChainElement& e = ElementOf(item);
    const auto repeatsIn = [&](std::size_t home) {
        if (Gone[home] == KEPT && StartsAt(Elements[home], e) && RepeatsPiece(Elements[home], e))
            return true;
        for (int other = FirstDone[home]; other != NONE; other = Pieces[static_cast<std::size_t>(other)].Next) {
            const TChainElement& kept = Pieces[static_cast<std::size_t>(other)].Element;
            if (StartsAt(kept, e) && RepeatsPiece(kept, e))
                return true;
        }
        return false;
    };
    const std::size_t home = HomeOf(item);
    return repeatsIn(home) || std::any_of(Near.begin(home), Near.end(home), [&](int other) {
               return repeatsIn(static_cast<std::size_t>(other));
           });
}

// Takes the element out of the list, cut or done; a piece done and kept is
// filed among the done.
void TPartSweep::Remove(TItem item, bool kept)
{
    --PendingCount;
    if (item.Piece == NONE) {
        Gone[static_cast<std::size_t>(item.Order)] = kept ? KEPT : GONE;
        return;
    }
    TPiece& piece = Pieces[static_cast<std::size_t>(item.Piece)];
    if (piece.Previous != NONE)
        Pieces[static_cast<std::size_t>(piece.Previous)].Next = piece.Next;
    else
        FirstPiece[piece.Home] = piece.Next;
    if (piece.Next != NONE)
        Pieces[static_cast<std::size_t>(piece.Next)].Previous = piece.Previous;
    // Mostly the first piece, which is last; the search's unrolled loop
    // mispredicts on lists this short.
    if (Front.back() == item.Piece)
        Front.pop_back();
    else
        Front.erase(std::next(std::find(Front.rbegin(), Front.rend(), item.Piece)).base());
    if (!kept) {
        FreePieces.push_back(item.Piece);
        return;
    }
    piece.Previous = NONE;
    piece.Next = FirstDone[piece.Home];
    if (piece.Next != NONE)
        Pieces[static_cast<std::size_t>(piece.Next)].Previous = item.Piece;
    FirstDone[piece.Home] = item.Piece;
}

void TPartSweep::LeaveRest()
{
    Done.push_back(Elements[Rest[NextRest++]]);
    Repeats.push_back(0);
    --PendingCount;
}

// Everything it calls here is inlined, as in TSplitSweep::Run: every piece
// passes through the search, the cutting's bookkeeping, the test for repeats
// and the list's upkeep.
[[gnu::flatten]] bool TPartSweep::Run()
{
    TDoneReports reports(Elements.size(), Done.size());
    for (;;) {
        while (NextMember < Members.size() && Gone[Members[NextMember]])
            ++NextMember;
        const std::size_t before = NextMember < Members.size() ? Members[NextMember] : Elements.size();
        if (Front.empty() && before == Elements.size() && NextRest == Rest.size()) {
            Completed = true;
            return true;
        }
        Progress.PumpMessages();
        if (Progress.Aborted())
            return false;
        if (Front.empty() && NextRest < Rest.size() && Rest[NextRest] < before) {
            // One pass of the loop each, as if they were in the sweep.
            for (;;) {
                LeaveRest();
                reports.After(Progress, Done.size(), Done.size() + PendingCount);
                if (NextRest == Rest.size() || Rest[NextRest] >= before)
                    break;
                Progress.PumpMessages();
                if (Progress.Aborted())
                    return false;
            }
            continue;
        }
        bool split = false;
        TItem current{static_cast<std::int64_t>(before), NONE};
        if (Front.empty()) {
            split = SplitAsKnown(before);
            if (split && Progress.Aborted())
                return false;
        } else {
            current = {Pieces[static_cast<std::size_t>(Front.back())].Order, Front.back()};
            CollectCandidates(current.Piece);
            const TTried tried =
                CutWithFirstCandidate(Candidates, Progress, [&](TItem other) { return SplitPair(current, other); });
            if (tried == TTried::Aborted)
                return false;
            split = tried == TTried::Cut;
        }
        if (split) {
            if (++Splits > SplitCap || LeftPart)
                return false;
            continue;
        }
        const bool repeats = DropRepeats && RepeatsKept(current);
        Done.push_back(ElementOf(current));
        Repeats.push_back(static_cast<char>(repeats));
        Remove(current, DropRepeats && !repeats);
        reports.After(Progress, Done.size(), Done.size() + PendingCount);
    }
}

TChain TPartSweep::TakeResult()
{
    if (!LeavesRepeats()) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < Done.size(); ++k) {
            if (!Repeats[k])
                Done[kept++] = Done[k];
        }
        Done.resize(kept);
        return std::move(Done);
    }
    for (auto piece = Front.rbegin(); piece != Front.rend(); ++piece)
        Done.push_back(Pieces[static_cast<std::size_t>(*piece)].Element);
    for (; NextMember < Members.size(); ++NextMember) {
        const std::size_t k = Members[NextMember];
        while (NextRest < Rest.size() && Rest[NextRest] < k)
            LeaveRest();
        if (!Gone[k])
            Done.push_back(Elements[k]);
    }
    while (NextRest < Rest.size())
        LeaveRest();
    return std::move(Done);
}

// Sweeps only the elements cut and those near them: the rest keep their
// places. Nothing when a piece turns out to reach beyond those, for the
// whole list to be swept instead.
// Whether repeats may be left is left in `repeats`.
std::optional<bool> SweepAroundCuts(TChain& elements, const std::vector<TSplitShape>& shapes,
                                    const std::vector<TElementBox>& extents, const TNearElements& near,
                                    const TCutScan& scan, TProgressSink& progress, bool& repeats)
{
    TPartSweep sweep(elements, shapes, extents, near, scan, progress);
    const bool completed = sweep.Run();
    if (sweep.LeftThePart())
        return std::nullopt;
    repeats = sweep.LeavesRepeats();
    elements = sweep.TakeResult();
    return completed;
}

// Whether repeats may be left is left in `repeats`: only cutting makes
// them, and the sweep of a part may have dropped them.
bool CutAtEveryMeeting(TChain& elements, TProgressSink& progress, bool& repeats)
{
    repeats = false;
    std::erase_if(elements, [](const TChainElement& e) { return ElementShorterThan(e, SystemTol); });
    if (elements.size() <= 1)
        return true;
    // Each shape is made and filled in turn, while its memory is at hand.
    std::vector<TSplitShape> shapes;
    shapes.reserve(elements.size());
    for (const TChainElement& e : elements)
        ShapeInto(e, shapes.emplace_back());
    // The extents the sweep files its groups by; every element's box lies in its own.
    std::vector<TElementBox> extents;
    extents.reserve(elements.size());
    for (const TSplitShape& shape : shapes)
        extents.push_back(InflateBox(shape.Box, PIECE_ROOM));
    const TNearElements near(extents);
    TLaterCuts laterCuts(elements, shapes, near);
    // The elements before the first one that cuts a later one pass through
    // the sweep in order, one message pump and Esc check each; only the
    // progress they report is left to give.
    std::size_t first = 0;
    TCutScan scan;
    if (near.Known()) {
        scan = ScanCuts(elements.size(), laterCuts);
        if (scan.Complete && scan.First < elements.size()) {
            if (const std::optional<bool> swept =
                    SweepAroundCuts(elements, shapes, extents, near, scan, progress, repeats))
                return *swept;
            // Rarely, a piece reaches beyond the elements near the cuts;
            // the whole list is swept again from its start.
        }
        first = scan.First;
        TDoneReports reports(elements.size(), 0);
        for (std::size_t k = 0; k < first; ++k) {
            progress.PumpMessages();
            if (progress.Aborted())
                return false;
            reports.After(progress, k + 1, elements.size());
        }
    }
    if (first == elements.size())
        return true;
    TSplitSweep sweep(elements, shapes, extents, near, first, laterCuts, scan, progress);
    const TSplitSweep::TEnd end = sweep.Run();
    if (end == TSplitSweep::TEnd::GaveUp) {
        // The list as given is still whole: the sweep keeps its own pieces.
        repeats = true;
        return CutAtAllMeetings(elements, progress, sweep.LastProgress());
    }
    repeats = sweep.Cut();
    elements = sweep.TakeResult();
    return end == TSplitSweep::TEnd::Done;
}

} // namespace

bool SplitAtIntersections(TChain& elements, TProgressSink& progress)
{
    bool repeats = false;
    if (!CutAtEveryMeeting(elements, progress, repeats))
        return false;
    // A list nothing cuts stays as it came.
    if (repeats)
        DropCoincidentRepeats(elements);
    return true;
}
