#pragma once

// Pieces that run the same way between the same two points within SystemTol
// of each other are one stretch of the path: where offsets of neighbouring
// elements nearly coincide, each of them is cut at the same points and
// leaves its own copy of the stretch.

#include "cam/chains/ChainElement.h"

// Whether the later piece repeats the earlier one: both ends equal, and
// their middles within SystemTol of each other.
bool RepeatsPiece(const TChainElement& earlier, const TChainElement& later);

// Keeps the first of each set of such pieces, the rest in their order:
// those that repeat no piece kept before them.
void DropCoincidentRepeats(TChain& pieces);
