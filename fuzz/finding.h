#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the fuzz run when a property does not hold, so that libFuzzer keeps the input as a
// finding, with what did not hold on stderr.
inline void require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", what.c_str());
  std::abort();
}
