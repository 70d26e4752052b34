/*
 * Turns the layout options' words into numbers within their limits, and explains a frame size that
 * the drawing refuses. readArrangement takes the words in a fixed order and stops at the first bad
 * one, whose message it leaves in err. arrangementRefusal comes later, once the frame's size is
 * known.
 */
#include "ui/cli/arrangement_options.h"

#include <charconv>
#include <cstdint>

#include "render/platform_frame_surface.h"
#include "ui/cli/translate.h"

namespace {

constexpr double kLeastScale = 0.25;
constexpr double kMostScale = 8;
constexpr int kMostMargin = 10'000;

// A decimal such as 2 or 1.33, no exponent.
bool parseDecimal(const std::string& text, double* number) {
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), *number, std::chars_format::fixed);
  // The number must use up the whole text: "1.33x" parses as 1.33 but stops before the x and is
  // refused. The number has been stored by then.
  return ec == std::errc{} && end == text.data() + text.size();
}

// Text that overflows int fails in from_chars, while a number outside least..most is stored first
// and then refused.
bool parseWhole(const std::string& text, int least, int most, int* number) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *number);
  return ec == std::errc{} && end == text.data() + text.size() && *number >= least &&
         *number <= most;
}

bool refuse(std::string* err, std::string text) {
  *err = std::move(text);
  return false;
}

}  // namespace

bool readArrangement(const ArrangementWords& words, GaugeArrangement* arrangement,
                     std::string* err) {
  // An empty word leaves the arrangement's own value in place. The negated comparison also refuses
  // "nan", which from_chars accepts and which compares false with both limits.
  if (!words.scale.empty() &&
      (!parseDecimal(words.scale, &arrangement->scale) || !(arrangement->scale >= kLeastScale) ||
       arrangement->scale > kMostScale))
    return refuse(err, tr("--scale needs a number from 0.25 to 8, such as 2 for footage 2160 "
                          "pixels high"));
  if (!words.columns.empty() && !parseWhole(words.columns, 1, INT32_MAX, &arrangement->columns))
    return refuse(err, tr("--columns needs a whole number of gauges in a row, from 1"));
  if (!words.margin.empty() && !parseWhole(words.margin, 0, kMostMargin, &arrangement->margin))
    return refuse(err, tr("--margin needs a whole number of pixels from 0 to 10000"));
  if (!words.backdrop.empty() && !parseWhole(words.backdrop, 0, 255, &arrangement->backdrop))
    return refuse(err, tr("--backdrop needs an opacity from 0 (none) to 255 (opaque)"));
  return true;
}

std::string arrangementRefusal(const GaugeArrangement& arrangement, int width, int height) {
  const std::string reason = frameSizeRefusal(width, height);
  // With the default arrangement no layout option can be to blame, so the result is empty even if
  // the size is refused.
  if (reason.empty() || arrangement == GaugeArrangement{}) return {};
  return fill(tr("the gauges laid out as asked need a frame of {1} x {2} pixels, which the "
                 "drawing cannot make ({3}); use a smaller --scale (from 0.25 to 8) or "
                 "--margin (from 0 to 10000), or --columns to set the gauges in rows"),
              {std::to_string(width), std::to_string(height), reason});
}
