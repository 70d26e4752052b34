/*
 * Serves a run whose paths are fixed beforehand: chooseFiles hands over the stored paths without
 * asking, and report closes the bar, then prints the written path or the failure. A stopped or
 * cancelled run prints nothing here.
 */
#include "ui/cli/cli_front_end.h"

#include <cstdio>

#include "ui/cli/failure_record.h"
#include "ui/cli/failure_text.h"
#include "ui/cli/written_path.h"

CliFrontEnd::CliFrontEnd(std::filesystem::path input, std::filesystem::path output,
                         ProgressBar& bar)
    : input_(std::move(input)), output_(std::move(output)), bar_(bar) {}

bool CliFrontEnd::chooseFiles(std::filesystem::path& input, std::filesystem::path& output) {
  input = input_;
  output = output_;
  return true;
}

void CliFrontEnd::report(const RunOutcome& outcome) {
  // Comes first for every outcome, so the bar is finished before any message is printed.
  bar_.finish();
  switch (outcome.kind) {
    case RunOutcome::Kind::Finished:
      printWrittenPath(output_);
      break;
    case RunOutcome::Kind::Failed:
      tellFailure(failureText(outcome.failure, outcome.reason,
                              {input_, output_, OutputKind::Video, 0, 0, outcome.framesInFile}));
      break;
    case RunOutcome::Kind::Stopped:  // Ctrl+C: the command line tells it after the run
    case RunOutcome::Kind::Cancelled:
      break;
  }
}
