#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/utf16_text.h"
#include "convert/front_end.h"

inline void PrintTo(const RunOutcome& o, std::ostream* os) {
  static const char* const kinds[] = {"finished", "stopped", "failed", "cancelled"};
  *os << kinds[static_cast<int>(o.kind)];
  if (o.kind == RunOutcome::Kind::Failed) *os << " at step " << static_cast<int>(o.failure);
  if (!o.reason.empty()) *os << ": " << o.reason;
}

// Plays the user: picks the files it was given (or cancels) and remembers every outcome the
// run reported, in order.
class ScriptedFrontEnd : public FrontEnd {
 public:
  bool cancel = false;
  std::filesystem::path input;
  std::filesystem::path output;
  std::vector<RunOutcome> reported;
  // Called at each report, while the run waits for it, as a message box holds the run.
  std::function<void(const RunOutcome&)> onReport;

  bool chooseFiles(std::filesystem::path& in, std::filesystem::path& out) override {
    if (cancel) return false;
    in = input;
    out = output;
    return true;
  }
  void report(const RunOutcome& outcome) override {
    reported.push_back(outcome);
    if (onReport) onReport(outcome);
  }
};
