/*
 * Turns the words of four layout options into a GaugeArrangement and words the messages for those
 * that do not fit. readArrangement parses each given word, checks it with arrangementFits and only
 * then stores it with setArrangement; arrangementNeeds supplies the error. Values travel as
 * double, so one path serves the fractional scale and the whole-number settings.
 */
#include "ui/cli/arrangement_options.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "render/platform_frame_surface.h"
#include "ui/cli/translate.h"

namespace {

// The message texts below spell these limits out, so they must change together.
constexpr double kLeastScale = 0.25;
constexpr double kMostScale = 8;
constexpr int kMostMargin = 10'000;

// A decimal such as 2 or 1.33, no exponent.
bool parseDecimal(const std::string& text, double* number) {
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), *number, std::chars_format::fixed);
  // The whole word must be used up: for 2x the parse stops at x and the word is refused.
  return ec == std::errc{} && end == text.data() + text.size();
}

bool parseWhole(const std::string& text, double* number) {
  long long whole = 0;
  // A number too large for long long leaves whole at 0 and sets ec, so the result is false.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
  *number = double(whole);
  return ec == std::errc{} && end == text.data() + text.size();
}

// A NaN, which from_chars reads from the word nan, fails the comparisons and is refused.
bool inRange(double value, double least, double most, bool whole) {
  return value >= least && value <= most && (!whole || std::floor(value) == value);
}

}  // namespace

bool arrangementFits(ArrangementSetting setting, double value) {
  switch (setting) {
    case ArrangementSetting::Scale:
      return inRange(value, kLeastScale, kMostScale, false);
    case ArrangementSetting::Columns:
      // The upper bound keeps the later cast to int in range.
      return inRange(value, 1, INT32_MAX, true);
    case ArrangementSetting::Margin:
      return inRange(value, 0, kMostMargin, true);
    case ArrangementSetting::Backdrop:
      return inRange(value, 0, 255, true);
  }
  return false;
}

// Checks nothing itself: the casts drop a fraction and are undefined for a value outside int, so
// arrangementFits must have accepted it first.
void setArrangement(ArrangementSetting setting, double value, GaugeArrangement* arrangement) {
  switch (setting) {
    case ArrangementSetting::Scale:
      arrangement->scale = value;
      return;
    case ArrangementSetting::Columns:
      arrangement->columns = int(value);
      return;
    case ArrangementSetting::Margin:
      arrangement->margin = int(value);
      return;
    case ArrangementSetting::Backdrop:
      arrangement->backdrop = int(value);
      return;
  }
}

std::string arrangementNeeds(ArrangementSetting setting, std::string_view name) {
  switch (setting) {
    case ArrangementSetting::Scale:
      return fill(tr("{1} needs a number from 0.25 to 8, such as 2 for footage 2160 pixels "
                     "high"), {name});
    case ArrangementSetting::Columns:
      return fill(tr("{1} needs a whole number of gauges in a row, from 1"), {name});
    case ArrangementSetting::Margin:
      return fill(tr("{1} needs a whole number of pixels from 0 to 10000"), {name});
    case ArrangementSetting::Backdrop:
      return fill(tr("{1} needs an opacity from 0 (none) to 255 (opaque)"), {name});
  }
  return {};
}

bool readArrangement(const ArrangementWords& words, GaugeArrangement* arrangement,
                     std::string* err) {
  using Setting = ArrangementSetting;
  const struct {
    Setting setting;
    const std::string& word;
    const char* name;
  } options[] = {{Setting::Scale, words.scale, "--scale"},
                 {Setting::Columns, words.columns, "--columns"},
                 {Setting::Margin, words.margin, "--margin"},
                 {Setting::Backdrop, words.backdrop, "--backdrop"}};
  for (const auto& option : options) {
    // An option not given keeps what arrangement already holds.
    if (option.word.empty()) continue;
    double value = 0;
    const bool read = option.setting == Setting::Scale ? parseDecimal(option.word, &value)
                                                       : parseWhole(option.word, &value);
    if (!read || !arrangementFits(option.setting, value))
      return *err = arrangementNeeds(option.setting, option.name), false;
    // Options before a refused one stay stored: with scale 2 and columns 0 the call returns false,
    // yet scale is already 2.
    setArrangement(option.setting, value, arrangement);
  }
  return true;
}

std::string arrangementRefusal(const GaugeArrangement& arrangement, int width, int height) {
  const std::string reason = frameSizeRefusal(width, height);
  // A default arrangement gives an empty result even for a refused size, so empty alone does not
  // mean the frame can be drawn.
  if (reason.empty() || arrangement == GaugeArrangement{}) return {};
  return fill(tr("the gauges laid out as asked need a frame of {1} x {2} pixels, which the "
                 "drawing cannot make ({3}); use a smaller --scale (from 0.25 to 8) or "
                 "--margin (from 0 to 10000), or --columns to set the gauges in rows"),
              {std::to_string(width), std::to_string(height), reason});
}
