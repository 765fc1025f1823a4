#include "cam/toolpath/ChainOffset.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "cad/base/Settings.h"
#include "cad/geometry/VectorHelpers.h"

namespace {

constexpr double PI = std::numbers::pi;

// Below this |sin| of the half corner angle the meeting point would run off
// towards infinity, so the corner is treated as a straight run.
constexpr double FLAT_CORNER_SINE = 0.04;

// How far a corner's cosine must lie from the limit's cosine for the
// comparison of the angles to be settled without working out the angle.
// The angle moves at least as fast as its cosine, so this is far beyond the
// rounding of either side.
constexpr double COSINE_MARGIN = 1e-9;

// MakeElement, inline.
TChainElement Element(TVect start, TVect end, double bulge)
{
    return {start.X, start.Y, end.X, end.Y, bulge};
}

double CornerDirection(TVect u)
{
    if (u.X == 0.0) {
        if (u.Y > 0.0)
            return PI / 2.0;
        return u.Y < 0.0 ? -PI / 2.0 : 0.0;
    }
    const double angle = std::atan(u.Y / u.X);
    return u.X < 0.0 ? angle + PI : angle;
}

bool SameBits(TVect a, TVect b)
{
    return std::bit_cast<std::uint64_t>(a.X) == std::bit_cast<std::uint64_t>(b.X) &&
           std::bit_cast<std::uint64_t>(a.Y) == std::bit_cast<std::uint64_t>(b.Y);
}

// Along a chain of straight elements the outgoing direction of one corner
// is the incoming direction of the next, so the last one worked out is kept.
class TDirections {
public:
    double Of(TVect u)
    {
        if (!Known || !SameBits(u, Last)) {
            Last = u;
            Angle = CornerDirection(u);
            Known = true;
        }
        return Angle;
    }

private:
    bool Known = false;
    TVect Last;
    double Angle = 0.0;
};

// Values worked out from one number and kept by its bits, for numbers that
// repeat bit for bit: a table of the last ones met, each in a slot chosen
// by its bits.
template <double (*WorkOut)(double)>
class TWorkedOutByBits {
public:
    double Of(double x)
    {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        TEntry& entry = Entries[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - ENTRY_BITS)];
        if (!entry.Known || entry.Bits != bits)
            entry = {bits, WorkOut(x), true};
        return entry.Value;
    }

private:
    static constexpr int ENTRY_BITS = 8;
    struct TEntry {
        std::uint64_t Bits = 0;
        double Value = 0.0;
        bool Known = false;
    };
    TEntry Entries[1 << ENTRY_BITS];
};

double Sine(double x)
{
    return std::sin(x);
}

// The sines of the half corners. Along a finely divided curve the corners
// turn by nearly the same angle, and the halves their directions give
// repeat bit for bit many times over.
thread_local TWorkedOutByBits<Sine> HalfCornerSines;

TVect CornerVector(double a1, double a2, double d)
{
    double delta = a1 - a2;
    if (delta <= -PI)
        delta += 2.0 * PI;
    else if (delta > PI)
        delta -= 2.0 * PI;
    double half = (PI - delta) / 2.0;
    double sine = HalfCornerSines.Of(half);
    if (std::abs(sine) < FLAT_CORNER_SINE) {
        half = PI / 2.0;
        sine = std::sin(half);
    }
    const double length = d / sine;
    return {length * std::cos(a1 + half), length * std::sin(a1 + half)};
}

// The corner limit is kept in single precision, as the settings page stores it.
double CornerRoundRadians()
{
    return static_cast<double>(static_cast<float>(CornerRound) * static_cast<float>(PI) / 180.0f);
}

// The cosine of the angle between two vectors as VectAngle works it out,
// 1 for a null vector, whose angle VectAngle takes as 0.
double AngleCosine(TVect a, TVect b)
{
    const double lengths = (a.X * a.X + a.Y * a.Y) * (b.X * b.X + b.Y * b.Y);
    if (lengths == 0.0)
        return 1.0;
    return (a.X * b.X + a.Y * b.Y) / std::sqrt(lengths);
}

// The angle VectAngle gives for the vectors of the cosine.
double AngleOf(double cosine)
{
    // Rounding lets parallel vectors come out a hair beyond 1.
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The corner limit with its cosine, worked out once per chain.
struct TCornerLimit {
    double Angle = CornerRoundRadians();
    // Only a limit strictly inside (0, pi) is compared by its cosine.
    bool ByCosine = Angle > 0.0 && Angle < PI;
    double Cosine = ByCosine ? std::cos(Angle) : 0.0;

    // Whether the angle of the cosine is above the limit.
    bool Below(double cosine) const
    {
        if (ByCosine) {
            if (cosine > Cosine + COSINE_MARGIN)
                return true;
            if (cosine < Cosine - COSINE_MARGIN)
                return false;
        }
        return !(AngleOf(cosine) > Angle);
    }
};

// The bulges of the corner arcs by the cosine of the corner. Every corner
// of a finely divided circle turns by the same angle, so their cosines
// repeat bit for bit along the chain and in its offsets by other
// distances, as a pocket makes them pass after pass; each is worked out
// once. The bulge depends on nothing but the cosine, so one table serves
// every chain of the thread.
double BulgeOfCosine(double cosine)
{
    return std::tan(AngleOf(cosine) / 4.0);
}

thread_local TWorkedOutByBits<BulgeOfCosine> CornerBulges;

// Nothing when the element has no direction; see OffsetElement.
std::optional<TChainElement> Offset(const TChainElement& e, double d)
{
    TVect start = StartPoint(e);
    TVect end = EndPoint(e);
    if (IsStraight(e)) {
        if (EqualPoints(start, end))
            return std::nullopt;
        const double length = PointDistance(start, end);
        const TVect shift{-(e.Y2 - e.Y1) / length * d, (e.X2 - e.X1) / length * d};
        start = {start.X + shift.X, start.Y + shift.Y};
        end = {end.X + shift.X, end.Y + shift.Y};
        return Element(start, end, e.Bulge);
    }
    TVect centre;
    double radius = 0.0;
    BulgeArcCentre(e, centre, radius);
    if (!(radius > 0.0) || !std::isfinite(radius))
        return std::nullopt;
    // Past the centre the ends come out on the far side and the bulge is
    // kept: the arc turns into the opposite part of a smaller circle, which
    // the splitting and the removal of gouging pieces clean up. Dropping it
    // would lose the corners around it.
    const double change = e.Bulge > 0.0 ? -d : d;
    const double scale = change / radius;
    start = {start.X + scale * (start.X - centre.X), start.Y + scale * (start.Y - centre.Y)};
    end = {end.X + scale * (end.X - centre.X), end.Y + scale * (end.Y - centre.Y)};
    return Element(start, end, e.Bulge);
}

// Bridge: the two ends are made one, moved on a straight element where
// there is one, along which the move bends nothing.
enum class TCornerAction { Keep, MoveStartOntoEnd, AddArc, Join, Bridge };

struct TCornerPlan {
    TCornerAction Action = TCornerAction::Keep;
    // Set for AddArc only.
    double Bulge = 0.0;
};

// 1 / radius, positive for an arc turning left.
double SignedCurvature(const TChainElement& e)
{
    const double chord = std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
    if (IsStraight(e) || chord == 0.0)
        return 0.0;
    return 4.0 * e.Bulge / (chord * (1.0 + e.Bulge * e.Bulge));
}

// The directions in which an element leaves its start and arrives at its
// end, of the length of its chord: the chord turned by half the sweep, an
// angle of twice the arc tangent of the bulge, one way and the other.
TVect LeavingAlong(const TChainElement& e, double turn)
{
    const double b = e.Bulge * turn;
    const double cx = e.X2 - e.X1;
    const double cy = e.Y2 - e.Y1;
    const double cosine = (1.0 - b * b) / (1.0 + b * b);
    const double sine = 2.0 * b / (1.0 + b * b);
    return {cx * cosine + cy * sine, cy * cosine - cx * sine};
}

// The sum of the sizes of the element's coordinates.
double SizeOf(const TChainElement& e)
{
    return std::abs(e.X1) + std::abs(e.Y1) + std::abs(e.X2) + std::abs(e.Y2);
}

// Whether the turn at the corner from before to e has a cosine above the
// given one or a sine beyond the other in size. Both chords are asked to
// be a millionth of their coordinates long: the rounding of the ends then
// turns them, and the radii to the arcs' ends, by no more than some 1e-9,
// and the directions worked out either way agree far closer than the
// bounds given. False where neither holds, or a figure is not finite.
bool TurnsClear(const TChainElement& before, const TChainElement& e, double cosine, double sine)
{
    const TVect in = LeavingAlong(before, -1.0);
    const TVect out = LeavingAlong(e, 1.0);
    const double inLength = in.X * in.X + in.Y * in.Y;
    const double outLength = out.X * out.X + out.Y * out.Y;
    const double inSize = 1e-6 * SizeOf(before);
    const double outSize = 1e-6 * SizeOf(e);
    if (!(inLength >= inSize * inSize && outLength >= outSize * outSize))
        return false;
    const double lengths = inLength * outLength;
    const double dot = in.X * out.X + in.Y * out.Y;
    const double cross = in.X * out.Y - in.Y * out.X;
    return (dot > 0.0 && dot * dot > cosine * cosine * lengths) || cross * cross > sine * sine * lengths;
}

// A turn whose sine is below this lies within what a drawing's rounding
// does to its elements' directions: floats hold coordinates to some 1e-7
// of their size, and an arc's direction at its end moves by that over its
// radius.
constexpr double kCuspSine = 1e-4;

// Whether the corner turns right, where its elements leave it back along
// each other within rounding, as where a line leaves an arc along its
// tangent from its inside: the ends' positions cannot tell which way such a
// corner turns, and the curvatures can. Just past the corner the element
// after it lies to the right of the one before by half the sum of their
// curvatures times the square of the travel; the turn's own sine adds the
// travel times itself. At the offset's distance the curvatures decide when
// the sine is below half their sum times it. Nothing where the elements do
// not run back, or the sine decides.
std::optional<bool> CuspTurnsRight(const TChainElement& before, const TChainElement& e, double d)
{
    // Most corners go on ahead, or turn well clear of running back, which
    // the chords turned by the arcs' half sweeps tell without their
    // centres: where the cosine of the turn is above a tenth, or its sine
    // beyond twice the cusp's, no rounding of the centres brings the one
    // to 0 or the other below the cusp's.
    if (TurnsClear(before, e, 0.1, 2.0 * kCuspSine))
        return std::nullopt;
    const TVect in = NormalizeVect(EndTangent(before));
    const TVect out = NormalizeVect(StartTangent(e));
    const double cosine = in.X * out.X + in.Y * out.Y;
    const double sine = in.X * out.Y - in.Y * out.X;
    const double curvatures = SignedCurvature(before) + SignedCurvature(e);
    if (!(cosine < 0.0) || curvatures == 0.0 || !(std::abs(sine) < kCuspSine) ||
        !(std::abs(sine) < std::abs(curvatures * d) / 2.0))
        return std::nullopt;
    return curvatures > 0.0;
}

// The corner at e's start between the offset ending at a and the offset
// starting at b; before is the source element that leads into the corner.
TCornerPlan PlanCorner(const TChainElement& before, const TChainElement& e, TVect a, TVect b, double d, bool closing,
                       const TCornerLimit& limit)
{
    const TVect c = StartPoint(e);
    int side = 0;
    if (!EqualPoints(c, a)) {
        // As IsCCW(c, a, b) works it out: counter-clockwise where the corner turns right.
        bool ccw = (c.X - a.X) * (b.Y - a.Y) - (c.Y - a.Y) * (b.X - a.X) > 0.0;
        if (const std::optional<bool> right = CuspTurnsRight(before, e, d))
            ccw = *right;
        if (d > 0.0 && ccw)
            side = -1;
        else if (d < 0.0 && !ccw)
            side = 1;
    }
    const bool apart = PointDistance(a, b) > ChainTol;
    const bool bothStraight = IsStraight(before) && IsStraight(e);
    TCornerPlan plan;
    // A near-tangent corner beside an arc leaves a gap too small to count
    // as apart, yet too wide for the walk to see the ends as one point.
    const bool bridged = !apart && !bothStraight && !EqualPoints(a, b);
    if (!apart && !bridged) {
        if (side == 0 && !closing)
            plan.Action = TCornerAction::MoveStartOntoEnd;
        else if (bothStraight)
            plan.Action = TCornerAction::Join;
        return plan;
    }
    // Overlapping pieces are cut later by the intersection splitting, and
    // near enough ones are made to meet. A gap on the outside of the corner
    // is bridged by its corner arc, as long as the arc is not too short to
    // survive the splitting: moving an arc's end bends the arc into the part.
    if (side == 0 || (bridged && !(PointDistance(a, b) > SystemTol))) {
        if (bridged)
            plan.Action = TCornerAction::Bridge;
        return plan;
    }
    // A small turn between straight elements is joined at one point and
    // needs no angle; the angle only gives the arc its bulge.
    const double cosine = AngleCosine({a.X - c.X, a.Y - c.Y}, {b.X - c.X, b.Y - c.Y});
    if (bothStraight && limit.Below(cosine)) {
        plan.Action = TCornerAction::Join;
        return plan;
    }
    plan.Action = TCornerAction::AddArc;
    plan.Bulge = CornerBulges.Of(cosine) * side;
    return plan;
}

// Whether the offset is an arc shorter than SystemTol, as where an arc's
// radius is the offset distance. The splitting would drop it and leave the
// pieces on either side as far apart as its length, too far for the walk
// to see them as one point; it is made a point where it starts instead,
// which the splitting drops with the pieces on either side meeting there.
// The corners around its ends are still those of its source.
bool ShrinksAway(const TChainElement& offset)
{
    return !IsStraight(offset) && ElementShorterThan(offset, SystemTol);
}

// Only straight elements are joined.
TVect JoinPoint(const TChainElement& before, const TChainElement& e, double d, TDirections& directions)
{
    const TVect u1{before.X2 - before.X1, before.Y2 - before.Y1};
    const TVect u2{e.X2 - before.X2, e.Y2 - before.Y2};
    const double a1 = directions.Of(u1);
    const TVect v = CornerVector(a1, directions.Of(u2), d);
    return {e.X1 + v.X, e.Y1 + v.Y};
}

double SweepOfBulge(double bulge)
{
    return 4.0 * std::atan(bulge);
}

// The sweeps of arcs by their bulges: the offset of a finely divided
// circle moves the start of arc after arc of one bulge.
thread_local TWorkedOutByBits<SweepOfBulge> ArcSweeps;

// Moves the start onto p. An arc keeps its centre and changes its sweep
// by the turn from its old start to p: with its bulge kept, a move along
// it would change its chord and bend it into the part or away, by up to
// half the bulge times the move. A move that would turn it back past its
// end keeps the bulge.
void SetStart(TChainElement& e, TVect p)
{
    if (!IsStraight(e)) {
        TVect centre;
        double radius = 0.0;
        BulgeArcCentre(e, centre, radius);
        double turn = std::atan2(e.Y1 - centre.Y, e.X1 - centre.X) - std::atan2(p.Y - centre.Y, p.X - centre.X);
        if (turn > PI)
            turn -= 2.0 * PI;
        else if (turn <= -PI)
            turn += 2.0 * PI;
        const double sweep = ArcSweeps.Of(e.Bulge);
        const double moved = sweep + turn;
        if (std::isfinite(moved) && (moved > 0.0) == (sweep > 0.0) && std::abs(moved) < 2.0 * PI)
            e.Bulge = std::tan(moved / 4.0);
    }
    e.X1 = p.X;
    e.Y1 = p.Y;
}

void SetEnd(TChainElement& e, TVect p)
{
    e.X2 = p.X;
    e.Y2 = p.Y;
}

// Along a tight bend of short straight elements, as a curve a drawing
// stores as a polyline, the joined offsets may end up shorter than
// SystemTol, which the splitting drops: the pieces on either side would lie
// as far apart as the dropped piece was long, too far for the walk to see
// them as one point, and the loop would be lost. Such a piece is merged
// into a straight neighbour it meets instead; where the offsets turn back
// on themselves a merged piece may shrink in turn, and is merged again.
// The run starts at first.
void MergeShortStraightPieces(TChain& result, std::size_t first)
{
    const auto joins = [](const TChainElement& before, const TChainElement& after) {
        return IsStraight(before) && IsStraight(after) && SameBits(EndPoint(before), StartPoint(after));
    };
    const auto shortStraight = [](const TChainElement& e) {
        return IsStraight(e) && ElementShorterThan(e, SystemTol);
    };
    std::size_t kept = first;
    for (std::size_t k = first; k < result.size(); ++k) {
        if (shortStraight(result[k])) {
            const TChainElement e = result[k];
            if (kept > first && joins(result[kept - 1], e)) {
                SetEnd(result[kept - 1], EndPoint(e));
                while (kept - first >= 2 && shortStraight(result[kept - 1]) &&
                       joins(result[kept - 2], result[kept - 1])) {
                    SetEnd(result[kept - 2], EndPoint(result[kept - 1]));
                    --kept;
                }
                continue;
            }
            if (k + 1 < result.size() && joins(e, result[k + 1])) {
                SetStart(result[k + 1], StartPoint(e));
                continue;
            }
        }
        if (kept != k)
            result[kept] = result[k];
        ++kept;
    }
    result.resize(kept);
}

// The steps of each element and corner, and the appends to the result,
// which has room for all of them.
void OffsetRun(const TChain& chain, TChain& result, double d)
{
    // At most an element and a corner arc for each source element.
    const std::size_t most = result.size() + 2 * chain.size();
    if (result.capacity() < most)
        result.reserve(std::max(most, 2 * result.capacity()));
    const TCornerLimit limit;
    TDirections directions;
    const std::size_t firstOffset = result.size();
    const TChainElement* firstSource = nullptr;
    const TChainElement* before = nullptr;
    std::size_t previousOffset = 0;
    for (const TChainElement& e : chain) {
        std::optional<TChainElement> offset = Offset(e, d);
        if (!offset)
            continue;
        const bool point = ShrinksAway(*offset);
        if (firstSource == nullptr) {
            firstSource = &e;
        } else {
            const TVect a = EndPoint(result[previousOffset]);
            const TCornerPlan plan = PlanCorner(*before, e, a, StartPoint(*offset), d, false, limit);
            if (plan.Action == TCornerAction::MoveStartOntoEnd ||
                (plan.Action == TCornerAction::Bridge && !IsStraight(*before))) {
                SetStart(*offset, a);
            } else if (plan.Action == TCornerAction::Bridge) {
                SetEnd(result[previousOffset], StartPoint(*offset));
            } else if (plan.Action == TCornerAction::AddArc) {
                result.push_back(Element(a, StartPoint(*offset), plan.Bulge));
            } else if (plan.Action == TCornerAction::Join) {
                const TVect meeting = JoinPoint(*before, e, d, directions);
                SetEnd(result[previousOffset], meeting);
                SetStart(*offset, meeting);
            }
        }
        if (point)
            *offset = Element(StartPoint(*offset), StartPoint(*offset), 0.0);
        previousOffset = result.size();
        result.push_back(*offset);
        before = &e;
    }

    const bool closed = EqualPoints(StartPoint(chain.front()), EndPoint(chain.back()));
    if (!closed || firstSource == nullptr || previousOffset == firstOffset)
        return;
    const TChainElement* beforeFirst = before;
    const TVect a = EndPoint(result[previousOffset]);
    const TVect b = StartPoint(result[firstOffset]);
    const TCornerPlan plan = PlanCorner(*beforeFirst, *firstSource, a, b, d, true, limit);
    if (plan.Action == TCornerAction::AddArc) {
        result.push_back(Element(a, b, plan.Bulge));
    } else if (plan.Action == TCornerAction::Bridge && IsStraight(*beforeFirst)) {
        SetEnd(result[previousOffset], b);
    } else if (plan.Action == TCornerAction::Bridge) {
        SetStart(result[firstOffset], a);
    } else if (plan.Action == TCornerAction::Join) {
        const TVect meeting = JoinPoint(*beforeFirst, *firstSource, d, directions);
        SetEnd(result[previousOffset], meeting);
        SetStart(result[firstOffset], meeting);
    }
}

} // namespace

std::optional<TChainElement> OffsetElement(const TChainElement& e, double d)
{
    return Offset(e, d);
}

TVect CornerOffsetVector(TVect u1, TVect u2, double d)
{
    return CornerVector(CornerDirection(u1), CornerDirection(u2), d);
}

// Everything it calls is inlined: the steps of each element and corner,
// and the appends to the result, which has room for all of them.
[[gnu::flatten]] void OffsetChain(const TChain& chain, TChain& result, double d)
{
    if (chain.empty())
        return;
    if (chain.size() == 1) {
        if (const auto offset = Offset(chain.front(), d))
            result.push_back(*offset);
        return;
    }
    const std::size_t first = result.size();
    OffsetRun(chain, result, d);
    MergeShortStraightPieces(result, first);
}
