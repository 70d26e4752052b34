#pragma once
#include <string>

#include "convert/run_outcome.h"

// The note --verbose adds after a run that drew frames: whether every frame was drawn
// incrementally, or from which frame on (counted from 1) they were drawn in one pass, and
// why. Empty when the run ended before drawing.
std::string drawingNote(const RunOutcome& outcome);
