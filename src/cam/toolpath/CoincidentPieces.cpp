#include "cam/toolpath/CoincidentPieces.h"

#include <cmath>
#include <cstdint>

#include "cad/base/Settings.h"
#include "cad/geometry/VectorHelpers.h"
#include "cam/toolpath/PointGrid.h"

// Between equal ends, the middles of two pieces lie their bulges' difference
// times half the chord apart.
bool RepeatsPiece(const TChainElement& a, const TChainElement& b)
{
    if (!EqualPoints(StartPoint(a), StartPoint(b)) || !EqualPoints(EndPoint(a), EndPoint(b)))
        return false;
    const double chord = std::hypot(a.X2 - a.X1, a.Y2 - a.Y1);
    return std::abs(a.Bulge - b.Bulge) * chord / 2.0 <= SystemTol;
}

// Everything it calls is inlined: it runs once for every piece of a cut list.
[[gnu::flatten]] void DropCoincidentRepeats(TChain& pieces)
{
    // Item k of the grid is the start of kept piece k.
    TPointGrid starts(pieces.size());
    std::size_t kept = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TChainElement& piece = pieces[k];
        if (!starts.AddUnlessAny(StartPoint(piece), [&](std::uint32_t id) { return RepeatsPiece(pieces[id], piece); }))
            continue;
        if (kept != k)
            pieces[kept] = piece;
        ++kept;
        starts.Uncrowd([&](std::uint32_t id) { return StartPoint(pieces[id]); });
    }
    pieces.resize(kept);
}
