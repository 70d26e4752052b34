#pragma once
#include <filesystem>

#include "convert/run_outcome.h"

// What a conversion run needs of whoever drives it: the window, the command line or a test.
// Abstract so that each front-end, and a scripted one in tests, can answer the run.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Asks for the chart data file to read and the video file to write. False when the user
  // cancelled either choice.
  virtual bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) = 0;
  // Tells the user how the run ended, in the front-end's own words, and returns when the user
  // has taken it in (a message box dismissed). The run calls it once, before it returns, when
  // it finished or failed; never after Stop or a cancelled choice, which the user made.
  virtual void report(const RunOutcome& outcome) = 0;
};
