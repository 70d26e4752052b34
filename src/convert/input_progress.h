#pragma once
#include "input/chart_reader.h"

// Percent of the input (`inputSize` bytes) read; past the end the stream cannot tell its
// position, and all of the input counts as read.
inline int progressOf(const ChartReader& rows, long long inputSize) {
  const long long position = rows.position();
  if (inputSize <= 0 || position < 0) return 100;
  return static_cast<int>(position * 100 / inputSize);
}
