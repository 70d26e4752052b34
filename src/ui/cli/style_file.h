#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/gauge_choice.h"
#include "render/frame_style.h"

// A style file (--style FILE): how the gauges look, which columns they show and in which
// order, in TOML. Every key may be left out:
//
//   colour = "#ffffff"      # the value sector: "#rrggbb", or "#rrggbbaa" with an opacity
//   text = "#ffffff"        # the value text, the label and the unit
//   track = "#00000064"     # the empty track (the default: black at 100 of 255)
//   outline = "#ffffff"
//   zones = [ { to = 120, colour = "#2e7d32" }, { from = 170, colour = "#c62828", text = true } ]
//   unit = "km/h"           # under the value
//   scale = 1.5             # the layout, as --scale, --columns, --margin, --backdrop take it
//   columns = 2
//   margin = 10
//   backdrop = 120
//
//   [[gauge]]               # one column's gauge; every key above but the layout's
//   column = "HR"           # a label of the file, or a column number from 1
//   label = "Heart"         # instead of header row 1; min, max, decimals instead of 2, 3, 4
//   min = 40
//   max = 200
//   decimals = 0
//   show = false            # leaves the column out
//   order = 2               # its place among the gauges the entries name
//
// A zone runs from `from` (included) to `to` (not included), either end open when left out;
// the first zone holding a value colours its sector, and its text when `text = true`.

// What a style says of a look; what it leaves out keeps what lies under it.
struct StyleLook {
  std::optional<Paint> sector, text, track, outline;
  std::optional<std::vector<ValueZone>> zones;
  std::optional<std::u16string> unit;

  // `under` with what this look says laid over it.
  GaugeLook over(const GaugeLook& under) const;
};

// A [[gauge]] entry, with the line it starts on for the warnings about it.
struct StyleGauge {
  int line = 0;
  std::string column;           // a label, or a column number from 1 as written
  bool columnIsNumber = false;  // written as an integer: never a label
  StyleLook look;
  HeaderOverride header;
  bool show = true;
  std::optional<std::int64_t> order;
};

// Something a style file says that is probably not what was meant, at a line of the file.
struct StyleWarning {
  int line = 0;
  std::string text;  // in the user's language

  bool operator==(const StyleWarning&) const = default;
};

// Layout values of a style: under the command line's.
struct StyleArrangement {
  std::optional<double> scale;
  std::optional<int> columns, margin, backdrop;

  // `arrangement`'s values where the style gives its own.
  GaugeArrangement over(GaugeArrangement arrangement) const;
};

struct StyleFile {
  std::filesystem::path path;
  StyleLook defaults;  // of every gauge
  StyleArrangement arrangement;
  std::vector<StyleGauge> gauges;
  std::vector<StyleWarning> warnings;  // unknown keys, overlapping zones
};

// Reads a style file of the TOML text `text`, read from `path`. None and the reason, in the
// user's language and naming the file and its place ("FILE:LINE:COL: …" for a TOML syntax
// error, "FILE:LINE: …" for a value of the wrong kind), on what cannot be read.
std::optional<StyleFile> parseStyle(std::string_view text, const std::filesystem::path& path,
                                    std::string* err);
// Reads the style file at `path`, and nothing else.
std::optional<StyleFile> readStyleFile(const std::filesystem::path& path, std::string* err);

// "#rrggbb" or "#rrggbbaa"; none when the text is neither.
std::optional<Paint> paintOf(std::string_view text);
