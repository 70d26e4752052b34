#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "input/chart_check.h"

// The warnings about a file as a reader of them takes them in: the first `shownPerKind` of
// each kind in full, in file order, and how many of each kind there were. Its memory does not
// grow with the file, so a check may hold one while it cannot yet tell which warnings are
// the file's.
class WarningDigest {
 public:
  static constexpr std::size_t kKinds = std::size_t(ChartWarning::Kind::TimeNotAfter) + 1;

  explicit WarningDigest(int shownPerKind) : shownPerKind_(shownPerKind) {}

  void add(const ChartWarning& w) {
    ++total_;
    if (++counts_[std::size_t(w.kind)] <= shownPerKind_) shown_.push_back(w);
  }
  const std::vector<ChartWarning>& shown() const { return shown_; }
  long long count(ChartWarning::Kind kind) const { return counts_[std::size_t(kind)]; }
  long long total() const { return total_; }

 private:
  long long shownPerKind_;
  std::vector<ChartWarning> shown_;
  std::array<long long, kKinds> counts_{};
  long long total_ = 0;
};
