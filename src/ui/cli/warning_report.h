#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "input/chart_check.h"
#include "input/warning_digest.h"

// One warning as the command line words it, in the user's language, without the file's name.
std::string warningText(const ChartWarning& w);

// Prints the warnings about one data file on a stream as they come, each as a warning line
// ("csv2avi: FILE, row 4, column 1: warning: …"): the first few of each kind in full, the
// rest counted and summed up at the end, so that a file with a thousand empty cells gives a
// screenful, not a thousand lines.
class WarningReport {
 public:
  WarningReport(std::filesystem::path input, std::FILE* out);

  void add(const ChartWarning& w);
  // The warnings of a digest kept as this report shows them: those it holds in full, in
  // order, and the rest counted.
  void add(const WarningDigest& digest);
  // The counts of what was not shown. Call once, after the last warning.
  void finish();
  long long total() const { return total_; }

  static constexpr int kShownPerKind = 3;

 private:
  static constexpr std::size_t kKinds = std::size_t(ChartWarning::Kind::TimeNotAfter) + 1;

  std::string where(const ChartWarning& w) const;

  std::filesystem::path input_;
  std::FILE* out_;
  std::array<long long, kKinds> counts_{};
  long long total_ = 0;
};
