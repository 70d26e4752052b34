/*
 * Checks the drawing note's exact text against a table of run outcomes: finished, stopped and
 * failed while writing, some with a one-pass fallback, and outcomes that must give an empty
 * string.
 */
#include "ui/cli/drawing_note.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawingNote, SaysHowAndFromWhenTheFramesWereDrawn) {
  const std::string incremental =
      "csv2avi: note: the frames were drawn incrementally: each record redrew only what it "
      "changed\n";
  const std::string fromFirst =
      "csv2avi: note: frames from 1 on were drawn in one pass, slower but the same: dim\n";
  // A fallback at index 0 must still be told, as frame 1, and not be taken for a run without
  // fallback.
  RunOutcome fellBackAtStart = RunOutcome::finished();
  fellBackAtStart.onePass = OnePassFallback{0, "dim"};
  RunOutcome stoppedLater = RunOutcome::stopped();
  stoppedLater.onePass = OnePassFallback{41, "no memory"};
  // A failed frame write expects the note, whereas the failed header in the table below expects
  // none: no frame comes before the header.
  RunOutcome writeFailed = RunOutcome::failed(Failure::WriteOutput, "full");
  const std::pair<RunOutcome, std::string> cases[] = {
      {RunOutcome::finished(), incremental},
      {fellBackAtStart, fromFirst},
      {stoppedLater,
       "csv2avi: note: frames from 42 on were drawn in one pass, slower but the same: no "
       "memory\n"},
      {writeFailed, incremental},
      // Nothing was drawn: nothing to tell.
      {RunOutcome::failed(Failure::OpenInput, "gone"), ""},
      {RunOutcome::failed(Failure::WriteHeader, "full"), ""},
      {RunOutcome::cancelled(), ""},
  };
  for (const auto& [outcome, note] : cases) EXPECT_EQ(drawingNote(outcome), note);
}

}  // namespace
