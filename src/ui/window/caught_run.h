#pragma once
#include <functional>

#include "convert/front_end.h"
#include "convert/run_outcome.h"

// One conversion run on a window's worker thread, where an exception would end the program
// without a word: one that escapes `run` is told to `ui` as the run's failure (its what(), or
// a fixed text when it is of no known type) and returned as such. Whatever the run had made
// is left as its destructors left it.
RunOutcome runCaught(FrontEnd& ui, const std::function<RunOutcome()>& run);
