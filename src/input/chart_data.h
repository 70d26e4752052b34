#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The four header rows of a chart data file as the gauges are drawn from them, one entry per
// gauge (column). Rows that were not read leave their list empty. ChartReader reads them.
struct ChartHeader {
  std::vector<std::u16string> labels;     // row 1, as written
  std::vector<std::int32_t> minValues;    // row 2: value at which a gauge's bar is empty
  std::vector<std::int32_t> maxValues;    // row 3: value at which it is full
  std::vector<std::int32_t> precisions;   // row 4: decimal places of the value text
};
