#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "convert/run_outcome.h"
#include "convert/run_state.h"
#include "ui/window/window_front_end.h"

// One conversion run, answering to the front-end given, on the state given.
using WindowRun = std::function<RunOutcome(FrontEnd& ui, RunState& state)>;

// What a window's worker converts: without files handed over one run, which asks for both
// files; else one run per file, in turn, each asking only for its video, each starting with
// no progress and an empty log. A file that fails (its message told) is followed by the next;
// Stop, or a dialog left without a choice, ends the whole work: a user who handed over twenty
// files need not leave twenty dialogs. An exception that escapes a run is told as its failure.
void convertInTurn(WindowFrontEnd& ui, RunState& state,
                   const std::vector<std::filesystem::path>& inputs, const WindowRun& run);
