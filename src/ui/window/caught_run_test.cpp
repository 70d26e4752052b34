/*
 * Runs runCaught against a front end that records its reports, and checks both the returned
 * outcome and the count of reports: one after an exception, none after a normal return.
 */
#include "ui/window/caught_run.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/scripted_front_end.h"

namespace {

// Whatever a run throws is told once, as the run's failure with the exception's words.
TEST(CaughtRun, AnEscapingExceptionIsToldAsTheRunsFailure) {
  // The thrown int is no std::exception and so reaches the catch-all. The text of bad_alloc
  // differs between standard libraries, so the expected reason is taken from what() itself.
  const struct Case {
    const char* what;
    std::function<RunOutcome()> run;
    std::string reason;
  } cases[] = {
      {"runtime_error", [] () -> RunOutcome { throw std::runtime_error("no room for the log"); },
       "no room for the log"},
      {"bad_alloc", [] () -> RunOutcome { throw std::bad_alloc(); }, std::bad_alloc().what()},
      {"not an exception", [] () -> RunOutcome { throw 42; }, "an exception of unknown type"},
  };
  for (const Case& c : cases) {
    ScriptedFrontEnd ui;
    const RunOutcome expected = RunOutcome::failed(Failure::Unexpected, c.reason);
    EXPECT_EQ(runCaught(ui, c.run), expected) << c.what;
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(ui.reported.size(), 1u) << c.what;
    EXPECT_EQ(ui.reported[0], expected) << c.what;
  }
}

// Includes a failure that is returned, not thrown: it must not be told a second time.
TEST(CaughtRun, ARunThatReturnsIsLeftToTellItsOwnOutcome) {
  for (const RunOutcome& outcome :
       {RunOutcome::finished(), RunOutcome::stopped(), RunOutcome::cancelled(),
        RunOutcome::failed(Failure::OpenInput, "in.csv: gone")}) {
    ScriptedFrontEnd ui;
    EXPECT_EQ(runCaught(ui, [&] { return outcome; }), outcome);
    EXPECT_TRUE(ui.reported.empty());
  }
}

}  // namespace
