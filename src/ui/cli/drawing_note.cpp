/*
 * Turns a run's outcome into the note on how its frames were drawn: outcomes that end before
 * drawing give an empty string, the others are worded by whether a one-pass fallback was recorded.
 */
#include "ui/cli/drawing_note.h"

#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

namespace {

bool framesDrawn(const RunOutcome& outcome) {
  return outcome.kind == RunOutcome::Kind::Finished ||
         outcome.kind == RunOutcome::Kind::Stopped || outcome.failure == Failure::WriteOutput;
}

}  // namespace

std::string drawingNote(const RunOutcome& outcome) {
  if (!framesDrawn(outcome)) return {};
  if (!outcome.onePass)
    return noteLine(tr("the frames were drawn incrementally: each record redrew only what it "
                       "changed"));
  // fromFrame counts from 0 and the message from 1: 41 reads as "frames from 42 on".
  return noteLine(fill(tr("frames from {1} on were drawn in one pass, slower but the same: {2}"),
                       {std::to_string(outcome.onePass->fromFrame + 1), outcome.onePass->why}));
}
