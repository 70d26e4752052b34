#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/chart_data.h"

// What a style says in place of a column's header rows, for files one cannot or should not
// edit. An entry left out keeps the file's.
struct HeaderOverride {
  std::optional<std::u16string> label;
  std::optional<std::int32_t> minValue;
  std::optional<std::int32_t> maxValue;
  std::optional<std::int32_t> precision;

  bool operator==(const HeaderOverride&) const = default;
};

// Which columns of a chart data file become gauges, in which order, and what replaces their
// header rows. The default is every column but the time column, in the file's order, as the
// header says.
struct GaugeChoice {
  // File columns from 1, in the order the gauges are drawn; empty: every column but the
  // time column. A column the header does not have, or the time column, is left out.
  std::vector<int> columns;
  // By file column from 1.
  std::vector<std::pair<int, HeaderOverride>> overrides;

  bool operator==(const GaugeChoice&) const = default;
};
