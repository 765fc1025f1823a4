#pragma once

// Walking the split pieces of an offset chain into the loops the tool
// follows. At a point where several pieces start, the walk takes the one
// turning most to the left for a positive offset, most to the right for a
// negative one, so that it stays on the outside of what it goes round.
// A loop is kept only when its start keeps the offset distance (less the
// same slack the removal of gouging pieces allows) from the source chain,
// and some piece of it runs along the offset at the full distance.

#include <vector>

#include "cam/chains/ChainElement.h"
#include "cam/ProgressSink.h"

class TPreparedSource;

// Closed loops from the pieces, appended to `loops` in the order they
// close. Where a walk runs into a dead end, the pieces are walked again
// with their small gaps closed (CloseSmallGaps), without spurs that run out
// and back to no use and without those that cannot close (PiecesOnLoops);
// where that walk fails too, once more without the pieces that dip below
// the offset distance. Fills the second half of the progress bar; false
// when aborted.
bool ExtractLoops(const TChain& elements, const TChain& source, std::vector<TChain>& loops, bool closedOnly, double d,
                  TProgressSink& progress = DefaultProgressSink());
// The same with the source prepared once for many offsets of it.
bool ExtractLoops(const TChain& elements, const TPreparedSource& source, std::vector<TChain>& loops, bool closedOnly,
                  double d, TProgressSink& progress = DefaultProgressSink());

// The same for the offset of an open chain: open walks that keep their
// distance are kept as well, and a single piece is a loop of its own.
bool ExtractLoopsOpen(const TChain& elements, const TChain& source, bool closedOnly, std::vector<TChain>& loops,
                      double d, TProgressSink& progress = DefaultProgressSink());

// The pieces that can lie on a closed loop, in their order: every piece of
// a loop starts where another ends and ends where another starts. Pieces
// that do not are taken away one after another, so that the walk meets no
// dead end, as where the offset of a finely divided curve leaves stubs
// too shallow for the removal of gouging pieces.
TChain PiecesOnLoops(const TChain& pieces);

// The pieces with every end that no piece goes on from moved onto the
// nearest start, no further than SystemTol, and then every start that no
// piece leads into onto the nearest end as near. Where two runs of the
// offset cross between a joint of each, less than SystemTol apart, each is
// cut at the other's joint, and the piece left between the joints is
// dropped as too short, or the piece after one joint is taken away as
// gouging: the runs then stop at one joint and go on from the other, too
// far apart for the walk to see them meet. A piece the move would leave
// shorter than SystemTol is not moved: where the offsets of a sharp tip
// overlap, its ends would come too near to tell apart, and the walk would
// lose its way there.
TChain CloseSmallGaps(const TChain& pieces);
