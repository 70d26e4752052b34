/*
 * Turns a moment into text for messages and into a count on the UTC clock. momentText picks a
 * builder by kind: seconds and clock times are split by division and remainder, while a date-time
 * leaves the split to civilOf. Sign and size are handled apart, so a minus survives where the
 * leading unit is 0, as in "-0.5".
 */
#include "input/moment.h"

#include "base/civil_time.h"

namespace {

constexpr std::uint64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr std::uint64_t kMicrosPerHour = 60 * kMicrosPerMinute;

// The size of a count without its sign, whole also for the smallest int64.
std::uint64_t magnitudeOf(std::int64_t micros) {
  // Negating the smallest int64 would overflow; the complement plus 1 in unsigned arithmetic gives
  // 2^63.
  return micros < 0 ? ~std::uint64_t(micros) + 1 : std::uint64_t(micros);
}

std::string padded(std::uint64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// ".25" for 250,000 microseconds: at most 6 decimals, no trailing zeros; none for 0.
std::string fractionText(std::uint64_t micros) {
  if (micros == 0) return {};
  std::string digits = padded(micros, 6);
  // The padding has to come first: 50,000 becomes "050000" and then "05", where the bare digits
  // would end as "5".
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits.insert(0, 1, '.');
}

// The texts are built by appending: GCC 12 sees overlapping copies where a sign's literal is
// added to a temporary string.
std::string secondsText(std::int64_t micros) {
  const std::uint64_t magnitude = magnitudeOf(micros);
  std::string text = micros < 0 ? "-" : "";
  text += std::to_string(magnitude / kMicrosPerSecond);
  text += fractionText(magnitude % kMicrosPerSecond);
  return text;
}

std::string clockText(std::int64_t micros) {
  const std::uint64_t magnitude = magnitudeOf(micros);
  // For 3,723,500,000 the hour is 1 and 123,500,000 remain: 2 minutes, then 3 seconds, then
  // 500,000 for the fraction, which gives "1:02:03.5".
  const std::uint64_t ofHour = magnitude % kMicrosPerHour;
  std::string text = micros < 0 ? "-" : "";
  text += std::to_string(magnitude / kMicrosPerHour);
  text.append(":").append(padded(ofHour / kMicrosPerMinute, 2));
  text.append(":").append(padded(ofHour % kMicrosPerMinute / kMicrosPerSecond, 2));
  text += fractionText(ofHour % kMicrosPerSecond);
  return text;
}

// "Z" for UTC itself, else the offset as ±hh:mm.
std::string zoneText(int minutes) {
  if (minutes == 0) return "Z";
  // The sign is set apart before dividing, so -30 gives "-00:30" and -570 gives "-09:30".
  const std::uint64_t magnitude = magnitudeOf(minutes);
  std::string text = minutes < 0 ? "-" : "+";
  text += padded(magnitude / 60, 2);
  text.append(":").append(padded(magnitude % 60, 2));
  return text;
}

std::string dateTimeText(std::int64_t micros, std::optional<int> zoneMinutes) {
  const CivilTime t = civilOf(micros);
  std::string text = t.year < 0 ? "-" : "";
  text += padded(magnitudeOf(t.year), 4);
  text.append("-").append(padded(t.month, 2)).append("-").append(padded(t.day, 2));
  text.append("T").append(padded(t.hour, 2)).append(":").append(padded(t.minute, 2));
  text.append(":").append(padded(t.second, 2));
  text += fractionText(t.micro);
  if (zoneMinutes) text += zoneText(*zoneMinutes);
  return text;
}

}  // namespace

std::int64_t utcMicrosOf(const Moment& moment) {
  if (moment.kind != Moment::Kind::DateTime || !moment.zoneMinutes) return moment.micros;
  // An offset east of UTC is ahead of it and is taken off: 10:02:17 at +09:00 loses 540 minutes
  // and becomes 01:02:17.
  return moment.micros - std::int64_t(*moment.zoneMinutes) * std::int64_t(kMicrosPerMinute);
}

std::string momentText(const Moment& moment) {
  switch (moment.kind) {
    case Moment::Kind::Seconds:
      return secondsText(moment.micros);
    case Moment::Kind::Clock:
      return clockText(moment.micros);
    case Moment::Kind::DateTime:
      return dateTimeText(moment.micros, moment.zoneMinutes);
  }
  return {};
}
