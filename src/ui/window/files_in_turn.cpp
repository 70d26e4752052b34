#include "ui/window/files_in_turn.h"

#include "ui/window/caught_run.h"

namespace {

RunOutcome runOnce(WindowFrontEnd& ui, RunState& state, const WindowRun& run) {
  return runCaught(ui, [&] { return run(ui, state); });
}

bool endsTheWork(const RunOutcome& outcome) {
  return outcome.kind == RunOutcome::Kind::Stopped ||
         outcome.kind == RunOutcome::Kind::Cancelled;
}

}  // namespace

void convertInTurn(WindowFrontEnd& ui, RunState& state,
                   const std::vector<std::filesystem::path>& inputs, const WindowRun& run) {
  if (inputs.empty()) {
    runOnce(ui, state, run);
    return;
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Stop pressed after one run ended and before the next began ends the work too.
    if (state.bAbort) return;
    if (i > 0) state.startAfresh();
    ui.handOver(inputs[i]);
    if (endsTheWork(runOnce(ui, state, run))) return;
  }
}
