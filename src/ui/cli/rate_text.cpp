/*
 * Turns the words for a frame rate or a row interval into reduced fractions, using whole numbers
 * throughout. Both parsers go through parseRatio, which reads a decimal or a slashed pair, refuses
 * zero and reduces; each then applies its own limits to the reduced terms.
 */
#include "ui/cli/rate_text.h"

#include <charconv>
#include <cstdint>
#include <numeric>

namespace {

constexpr std::uint64_t kMaxTerm = 1'000'000;
constexpr std::uint64_t kMaxFramesPerSecond = 1'000;
constexpr std::uint64_t kMaxRowSeconds = 86'400;
constexpr int kMaxDecimals = 6;

// An exact ratio of whole numbers.
struct Ratio {
  std::uint64_t num = 0;
  std::uint64_t den = 1;
};

// Takes digits alone: from_chars accepts no plus sign, and no minus for an unsigned type. Empty
// text, anything left over, or a value beyond 64 bits gives nothing.
std::optional<std::uint64_t> parseDigits(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Digits with at most six after a decimal point ("29.97" is 2997/100).
std::optional<Ratio> parseDecimal(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    const auto whole = parseDigits(text);
    return whole ? std::optional<Ratio>({*whole, 1}) : std::nullopt;
  }
  const std::string_view fraction = text.substr(point + 1);
  // Digits are needed on both sides of the point, so "30." and ".5" are refused. The limit on
  // decimals also keeps the denominator at 1,000,000 or less.
  if (fraction.size() > std::size_t(kMaxDecimals) || fraction.empty() || point == 0)
    return std::nullopt;
  const auto whole = parseDigits(text.substr(0, point));
  const auto part = parseDigits(fraction);
  // Bounds the whole part before it is multiplied by up to 1,000,000 below: at most 86,400,000,000
  // passes, so the product stays far within 64 bits.
  if (!whole || !part || *whole > kMaxRowSeconds * kMaxTerm) return std::nullopt;
  std::uint64_t den = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) den *= 10;
  // For "29.97" this is 29 * 100 + 97 over 100.
  return Ratio{*whole * den + *part, den};
}

// A decimal, or two whole numbers with a slash between them, reduced.
std::optional<Ratio> parseRatio(std::string_view text) {
  const std::size_t slash = text.find('/');
  std::optional<Ratio> ratio;
  if (slash == std::string_view::npos) {
    ratio = parseDecimal(text);
  } else {
    const auto num = parseDigits(text.substr(0, slash));
    const auto den = parseDigits(text.substr(slash + 1));
    if (num && den) ratio = Ratio{*num, *den};
  }
  if (!ratio || ratio->num == 0 || ratio->den == 0) return std::nullopt;
  // Reducing before the limits apply lets "2000000/2000" pass as 1000/1. "23.976" is 23976/1000,
  // which divides by 8 to 2997/125.
  const std::uint64_t common = std::gcd(ratio->num, ratio->den);
  return Ratio{ratio->num / common, ratio->den / common};
}

}  // namespace

std::optional<FrameRate> parseFrameRate(std::string_view text) {
  const std::optional<Ratio> r = parseRatio(text);
  // The terms are checked first, so the product with the denominator cannot overflow and both fit
  // the 32-bit fields.
  if (!r || r->num > kMaxTerm || r->den > kMaxTerm || r->num > kMaxFramesPerSecond * r->den)
    return std::nullopt;
  return FrameRate{std::uint32_t(r->num), std::uint32_t(r->den)};
}

std::optional<RowInterval> parseRowInterval(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return std::nullopt;
  const std::optional<Ratio> r = parseRatio(text);
  // Without a slash the denominator divides 1,000,000, which keeps the interval in whole
  // microseconds and this product small.
  if (!r || r->num > kMaxRowSeconds * r->den) return std::nullopt;
  return RowInterval{r->num, r->den};
}
