#pragma once
#include <optional>
#include <string>
#include <vector>

#include "convert/gauge_choice.h"
#include "input/chart_data.h"
#include "render/frame_style.h"
#include "ui/cli/style_file.h"

// What the command line asks of the gauges beyond the file's header: a style file, the
// columns of --gauges, the sector colour of --colour.
struct StyleRequest {
  std::optional<StyleFile> file;
  std::vector<std::string> gauges;  // labels or column numbers in order; empty: not given
  std::optional<Paint> colour;

  bool any() const { return file || !gauges.empty() || colour; }
};

// The request with its names found among the file's columns.
struct ChosenStyle {
  GaugeChoice choice;
  GaugeColours colours;          // of every gauge that `looks` does not name
  std::vector<GaugeLook> looks;  // by gauge as drawn; empty without a style file
  std::vector<StyleWarning> warnings;  // about the style file, in its order
};

// Finds the gauges a request asks for among the columns of `file`, whose time column
// (from 1; 0: none) is no gauge. The gauges named by the style's [[gauge]] entries come
// first, by their `order` (an entry without one takes its place among the entries, from 1;
// ties keep the entries' order), then every column no entry names, in the file's order;
// `show = false` leaves a column out. --gauges names exactly the columns and their order.
// An entry naming no column, or a column an entry named before, is left out with a
// warning. None and a usage error's reason, in the user's language, when --gauges names no
// column or one column twice, or the request leaves none.
std::optional<ChosenStyle> chooseStyle(const StyleRequest& request, const ChartHeader& file,
                                       int timeColumn, std::string* err);
