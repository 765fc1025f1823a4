#pragma once

// Cutting a whole element list at every point where two of its elements
// meet, all at once: the way out where cutting pair after pair would take
// too long. Near the middle of a finely divided curve's offset every
// element crosses hundreds of others; cut one pair at a time, each piece
// is tried again against all of them, and the cutting takes minutes or
// never settles.

#include "cam/chains/ChainElement.h"
#include "cam/ProgressSink.h"

// Each element is cut at every point where it meets another, the points
// found from the elements as given, as the splitters find them. Points
// within SystemTol of an end of an element, or of a point met before, are
// made that one, so that the pieces meet exactly. Elements no other meets
// stay as they are; the others give way to their pieces in their travel
// order. Progress goes on from `from` to 50. Returns false when the sink
// reports an abort, or when the elements meet more than 2^24 times, too
// often for the pieces to be kept; the list is then left as it was.
bool CutAtAllMeetings(TChain& elements, TProgressSink& progress, int from);
