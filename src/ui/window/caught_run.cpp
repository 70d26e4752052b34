/*
 * Passes a returned outcome through untold and turns an escaping exception into a reported
 * failure.
 */
#include "ui/window/caught_run.h"

#include <exception>
#include <string>

namespace {

// One object is both told and returned, so the two cannot differ.
RunOutcome reported(FrontEnd& ui, std::string reason) {
  const RunOutcome outcome = RunOutcome::failed(Failure::Unexpected, std::move(reason));
  ui.report(outcome);
  return outcome;
}

}  // namespace

RunOutcome runCaught(FrontEnd& ui, const std::function<RunOutcome()>& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    return reported(ui, e.what());
  } catch (...) {
    return reported(ui, "an exception of unknown type");
  }
}
