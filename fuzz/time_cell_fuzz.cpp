// The time cells of the chart data file on arbitrary input, read as UTF-8 and as UTF-16:
//  - a cell reads as a slow reference of its form reads it: the fields cut at their places,
//    every digit kept in 128 bits, the rounding to the microsecond made at the end;
//  - every moment read comes back from its text (momentText) as the same moment;
//  - a date-time lies within the years 0000 to 9999, its zone within a day, and its UTC
//    moment is its wall clock less its zone;
//  - blanks around a cell change nothing, and a letter before or after it leaves no time.
// A hang on a long cell ends the run through libFuzzer's -timeout.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/civil_time.h"
#include "base/utf16_text.h"
#include "fuzz/finding.h"
#include "input/time_cell.h"

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kMaxMicros = std::numeric_limits<std::int64_t>::max();
// Past any moment of 64 bits by far, yet far from the end of 128 bits: a count that reaches it
// stays there.
constexpr Wide kHuge = Wide(1) << 80;

bool blank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view trimmed(std::u16string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

bool allDigits(std::u16string_view t) {
  for (char16_t c : t)
    if (!digit(c)) return false;
  return true;
}

// Digits as a number, held at kHuge once past it.
Wide valueOf(std::u16string_view digits) {
  Wide v = 0;
  for (char16_t c : digits) v = v >= kHuge ? kHuge : v * 10 + (c - u'0');
  return v;
}

// Tenths of a microsecond in "whole[.fraction]" (digits only, the point optional): the
// first seven decimals counted, the rest dropped.
Wide tenthMicrosOf(std::u16string_view whole, std::u16string_view fraction) {
  std::u16string seven(fraction.substr(0, 7));
  seven.resize(7, u'0');
  const Wide w = valueOf(whole);
  return w >= kHuge ? kHuge : w * 10'000'000 + valueOf(seven);
}

// Rounded to the microsecond, a half up; none past 64 bits.
std::optional<std::int64_t> roundedMicros(Wide tenths) {
  const Wide micros = (tenths + 5) / 10;
  if (micros > kMaxMicros) return std::nullopt;
  return std::int64_t(micros);
}

// "[sign]digits[.digits]" with a digit somewhere.
std::optional<std::int64_t> referenceSeconds(std::u16string_view cell) {
  std::u16string_view t = trimmed(cell);
  const bool negative = !t.empty() && t.front() == u'-';
  if (!t.empty() && (t.front() == u'-' || t.front() == u'+')) t.remove_prefix(1);
  const std::size_t point = t.find(u'.');
  const std::u16string_view whole = t.substr(0, point);
  const std::u16string_view fraction =
      point == t.npos ? std::u16string_view() : t.substr(point + 1);
  if (!allDigits(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0)
    return std::nullopt;
  const std::optional<std::int64_t> micros = roundedMicros(tenthMicrosOf(whole, fraction));
  if (!micros) return std::nullopt;
  return negative ? -*micros : *micros;
}

// A number of exactly two digits up to 59.
bool sixtieth(std::u16string_view t) { return t.size() == 2 && allDigits(t) && valueOf(t) <= 59; }

// "m:ss", "mm:ss" or "h:mm:ss", then ".digits" perhaps.
std::optional<std::int64_t> referenceClock(std::u16string_view cell) {
  std::u16string_view t = trimmed(cell);
  const std::size_t point = t.find(u'.');
  const std::u16string_view fraction =
      point == t.npos ? std::u16string_view() : t.substr(point + 1);
  if (point != t.npos && (fraction.empty() || !allDigits(fraction))) return std::nullopt;
  t = t.substr(0, point);
  const std::size_t last = t.rfind(u':');
  if (last == t.npos || !sixtieth(t.substr(last + 1))) return std::nullopt;
  const std::u16string_view front = t.substr(0, last);
  const std::size_t first = front.find(u':');
  Wide seconds = valueOf(t.substr(last + 1));
  if (first == front.npos) {  // minutes and seconds
    if (front.empty() || front.size() > 2 || !allDigits(front) || valueOf(front) > 59)
      return std::nullopt;
    seconds += 60 * valueOf(front);
  } else {
    const std::u16string_view hours = front.substr(0, first);
    if (hours.empty() || !allDigits(hours) || !sixtieth(front.substr(first + 1)))
      return std::nullopt;
    const Wide h = valueOf(hours);
    if (h >= kHuge) return std::nullopt;
    seconds += 3600 * h + 60 * valueOf(front.substr(first + 1));
  }
  const Wide tenths = seconds * 10'000'000 + tenthMicrosOf(u"0", fraction);
  return roundedMicros(tenths);
}

// Two digits at `at`, or -1.
int twoDigits(std::u16string_view t, std::size_t at) {
  if (t.size() < at + 2 || !digit(t[at]) || !digit(t[at + 1])) return -1;
  return (t[at] - u'0') * 10 + (t[at + 1] - u'0');
}

// The zone that ends a date-time ('Z', 'z', ±hh:mm, ±hhmm or ±hh), taken off `rest`; false
// when the text after a sign is no zone.
bool takeZone(std::u16string_view& rest, std::optional<int>& zone) {
  if (!rest.empty() && (rest.back() == u'Z' || rest.back() == u'z')) {
    rest.remove_suffix(1);
    zone = 0;
    return true;
  }
  const std::size_t sign = rest.find_first_of(u"+-");
  if (sign == rest.npos) return true;
  std::u16string z(rest.substr(sign + 1));
  if (z.size() == 5 && z[2] == u':') z.erase(2, 1);
  const int hours = twoDigits(z, 0), minutes = z.size() == 2 ? 0 : twoDigits(z, 2);
  if ((z.size() != 2 && z.size() != 4) || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
    return false;
  zone = (rest[sign] == u'-' ? -1 : 1) * (hours * 60 + minutes);
  rest = rest.substr(0, sign);
  return true;
}

// "YYYY-MM-DD", 'T', 't' or ' ', "hh:mm", then ":ss" and ".digits" perhaps, then a zone; a
// leap second the last microsecond of its minute; none past the year 9999.
std::optional<Moment> referenceDateTime(std::u16string_view cell) {
  const std::u16string_view t = trimmed(cell);
  if (t.size() < 16 || !allDigits(t.substr(0, 4)) || t[4] != u'-' || t[7] != u'-' ||
      (t[10] != u'T' && t[10] != u't' && t[10] != u' ') || t[13] != u':')
    return std::nullopt;
  const int year = int(valueOf(t.substr(0, 4))), month = twoDigits(t, 5), day = twoDigits(t, 8);
  const int hour = twoDigits(t, 11), minute = twoDigits(t, 14);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  std::u16string_view rest = t.substr(16);
  Moment m{Moment::Kind::DateTime, 0, std::nullopt};
  if (!takeZone(rest, m.zoneMinutes)) return std::nullopt;
  int second = 0;
  Wide tenths = 0;
  if (!rest.empty()) {
    second = twoDigits(rest, 1);
    const std::u16string_view fraction = rest.substr(std::min<std::size_t>(3, rest.size()));
    if (rest[0] != u':' || second < 0 || second > 60) return std::nullopt;
    if (!fraction.empty() &&
        (fraction[0] != u'.' || fraction.size() == 1 || !allDigits(fraction.substr(1))))
      return std::nullopt;
    tenths =
        second == 60 ? 9'999'990 : tenthMicrosOf(u"0", fraction.substr(fraction.empty() ? 0 : 1));
  }
  const Wide micros =
      Wide(microsOf({year, month, day, hour, minute, std::min(second, 59), 0})) + (tenths + 5) / 10;
  if (micros >= Wide(daysFromCivil(10000, 1, 1)) * kMicrosPerDay) return std::nullopt;
  m.micros = std::int64_t(micros);
  return m;
}

std::string asciiOf(std::u16string_view t) {
  std::string out;
  for (char16_t c : t) out.push_back(c > 0x20 && c < 0x7F ? char(c) : '?');
  return out;
}

std::string describe(const std::optional<Moment>& m) {
  if (!m) return "no time";
  static constexpr const char* kKinds[] = {"seconds ", "clock ", "date-time "};
  return kKinds[int(m->kind)] + momentText(*m) + " (" + std::to_string(m->micros) + " us)";
}

std::optional<Moment> momentOf(Moment::Kind kind, std::optional<std::int64_t> micros) {
  if (!micros) return std::nullopt;
  return Moment{kind, *micros, std::nullopt};
}

// The reader gives what the reference of a form gives, and no moment of that form where the
// reference gives none.
void checkForm(Moment::Kind kind, const std::optional<Moment>& reference,
               const std::optional<Moment>& read, const std::string& what) {
  if (reference)
    require(read == reference, what + ", by reference " + describe(reference));
  else
    require(!read || read->kind != kind, what + ", by reference no time of its form");
}

void checkDateTime(const Moment& m, const std::string& what) {
  const std::int64_t first = daysFromCivil(0, 1, 1) * kMicrosPerDay;
  const std::int64_t end = daysFromCivil(10000, 1, 1) * kMicrosPerDay;
  require(m.micros >= first && m.micros < end, what + ": outside the years 0000 to 9999");
  const int zone = m.zoneMinutes.value_or(0);
  require(zone > -24 * 60 && zone < 24 * 60, what + ": a zone of a day or more");
  require(utcMicrosOf(m) == m.micros - zone * 60 * kMicrosPerSecond, what + ": UTC moment");
}

void checkCell(std::u16string_view cell) {
  const std::optional<Moment> read = readTimeCell(cell);
  const std::string what = "readTimeCell(\"" + asciiOf(cell) + "\") = " + describe(read);
  checkForm(Moment::Kind::Seconds, momentOf(Moment::Kind::Seconds, referenceSeconds(cell)), read,
            what);
  checkForm(Moment::Kind::Clock, momentOf(Moment::Kind::Clock, referenceClock(cell)), read, what);
  checkForm(Moment::Kind::DateTime, referenceDateTime(cell), read, what);
  const std::u16string inBlanks = u" \t" + std::u16string(cell) + u"\r\n";
  require(readTimeCell(inBlanks) == read, what + ", not so between blanks");
  require(!readTimeCell(u"x" + std::u16string(cell)), what + ", also after a letter");
  require(!readTimeCell(std::u16string(cell) + u"x"), what + ", also before a letter");
  if (!read) return;
  const std::string text = momentText(*read);
  require(readTimeCell(stringToWstring(text)) == read, what + ", its text reads otherwise");
  if (read->kind == Moment::Kind::DateTime) checkDateTime(*read, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkCell(stringToWstring(bytes));
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  checkCell(units);
  return 0;
}
