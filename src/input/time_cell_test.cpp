/*
 * Checks readTimeCell against tables that pair a cell's text with the moment it should give, or
 * with none. Small helpers build the expected moments; expectReadings walks a table, compares each
 * reading, then sends what was read through momentText and readTimeCell once more. A printer and a
 * shortener keep failure messages legible. The tables go from seconds, clocks and date-times to
 * rounding, the 64-bit limit, refusals and very long cells, and the last test compares moments of
 * different zones on the UTC clock.
 */
#include "input/time_cell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/civil_time.h"

// GoogleTest shows a moment as its kind and its text.
static void PrintTo(const Moment& m, std::ostream* os) {
  // Indexed by the number of the kind, so the names must stand in the order of the enumerators.
  static constexpr const char* kKinds[] = {"seconds ", "clock ", "date-time "};
  *os << kKinds[int(m.kind)] << momentText(m) << " (" << m.micros << " us)";
}

namespace {

// The limit for both signs: the tables use -kMax, not the type's minimum, which is one further
// from zero.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

Moment seconds(std::int64_t micros) { return {Moment::Kind::Seconds, micros, std::nullopt}; }
Moment clockTime(std::int64_t micros) { return {Moment::Kind::Clock, micros, std::nullopt}; }
// The zone is stored beside the wall clock and shifts nothing: 10:02:17 at +09:00 is the
// microseconds of 10:02:17 with 540. No zone and a zone of 0 are different arguments.
Moment dateTime(const CivilTime& t, std::optional<int> zoneMinutes = std::nullopt) {
  return {Moment::Kind::DateTime, microsOf(t), zoneMinutes};
}

// Each char becomes one UTF-16 unit, which is right for ASCII alone; a UTF-8 sequence would fall
// apart into several units.
std::u16string wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }
// The cell for a message: its first characters, as ASCII.
std::string narrow(std::u16string_view text) {
  std::string out;
  // Cut at 60 units, since some cells here have over a million; a surrogate pair shows as two
  // question marks.
  for (char16_t c : text.substr(0, 60)) out += c < 0x80 ? char(c) : '?';
  return text.size() > 60 ? out + "... (" + std::to_string(text.size()) + " characters)" : out;
}

// A cell and what it should read as; an empty optional means that the cell must be refused.
struct Case {
  std::u16string cell;
  std::optional<Moment> moment;
};

// Every reading is checked, and so is its text read back: a message names the moment that
// the cell holds.
void expectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::optional<Moment> read = readTimeCell(c.cell);
    EXPECT_EQ(read, c.moment) << '"' << narrow(c.cell) << '"';
    // A refused cell has no text to read back. Otherwise the text has to carry all that equality
    // compares: a second 60 reads as 59.999999, and its text must give 59.999999 again.
    if (read) {
      EXPECT_EQ(readTimeCell(wide(momentText(*read))), read) << momentText(*read);
    }
  }
}

// The sign applies to the fraction as well, so "-0.25" is -250,000. "-0" equals "0", as an integer
// count has no negative zero.
TEST(ReadTimeCell, ReadsSecondsExactlyAtAnyScale) {
  expectReadings({
      {u"0", seconds(0)},
      {u"12", seconds(12'000'000)},
      {u"12.5", seconds(12'500'000)},
      {u"-0.25", seconds(-250'000)},
      {u"+7", seconds(7'000'000)},
      {u".5", seconds(500'000)},
      {u"5.", seconds(5'000'000)},
      {u"-.5", seconds(-500'000)},
      {u"-0", seconds(0)},
      {u"007.000", seconds(7'000'000)},
      {u"1714550400.25", seconds(1'714'550'400'250'000)},
      {u"0.000001", seconds(1)},
      {u" \t12.5\r\n", seconds(12'500'000)},
  });
}

// The seventh decimal alone decides, a half up in magnitude, and may carry into the second.
TEST(ReadTimeCell, RoundsFractionsToTheNearestMicrosecond) {
  // "0.0000005" tells a half up from a half to even, which would give 0. In "0.00000049999999" the
  // seventh decimal is 4, so the nines after it must not round it up step by step. The last second
  // of 2024 shows a carry through each field into 2025.
  expectReadings({
      {u"0.0000004", seconds(0)},
      {u"0.00000049999999", seconds(0)},
      {u"0.0000005", seconds(1)},
      {u"-0.0000005", seconds(-1)},
      {u"-0.00000049", seconds(0)},
      {u"1.0000015", seconds(1'000'002)},
      {u"0.9999995", seconds(1'000'000)},
      {u"0.12345650000000000001", seconds(123'457)},
      {u"0:00.0000005", clockTime(1)},
      {u"1:59:59.9999995", clockTime(7'200'000'000)},
      {u"2024-12-31T23:59:59.9999995Z", dateTime({2025, 1, 1, 0, 0, 0, 0}, 0)},
      {u"2024-05-01T10:02:17.1234564", dateTime({2024, 5, 1, 10, 2, 17, 123'456})},
  });
}

// Magnitudes up to 2^63 - 1 microseconds, of either sign, after rounding.
TEST(ReadTimeCell, ReadsNoMomentPastSixtyFourBits) {
  // 2,562,047,788 hours are 9,223,372,036,800 seconds, so 54.775807 more reach the limit exactly.
  // The limit holds after rounding: a seventh decimal of 4 stays on it, a 5 steps over. The
  // wrapping cells catch a check made only after multiplying: 92,233,720,368,548 seconds in
  // microseconds, less five times 2^64, leave 241,920, which looks like a valid moment.
  expectReadings({
      {u"9223372036854.775807", seconds(kMax)},
      {u"-9223372036854.775807", seconds(-kMax)},
      {u"9223372036854.7758074999", seconds(kMax)},
      {u"9223372036854.7758075", std::nullopt},
      {u"9223372036854.775808", std::nullopt},
      {u"-9223372036854.775808", std::nullopt},
      {u"9223372036855", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"2562047788:00:54.775807", clockTime(kMax)},
      {u"2562047788:00:54.775808", std::nullopt},
      {u"2562047788:00:55", std::nullopt},
      {u"2562047789:00:00", std::nullopt},
      {u"99999999999999999999:00:00", std::nullopt},
      // Counts whose microseconds wrap around 64 bits to a small number.
      {u"92233720368548", std::nullopt},
      {u"25620477881:00:00", std::nullopt},
  });
}

// The number of colons decides what the first field is. With one it is minutes, so "60:00",
// "123:45" and "007:30" fail; with two it is hours, so "0001:00:00" passes. "1:02:03.5" adds up to
// 3600 + 120 + 3.5 = 3723.5 seconds.
TEST(ReadTimeCell, ReadsClocksOfMinutesOrHours) {
  expectReadings({
      {u"0:00", clockTime(0)},
      {u"5:07", clockTime(307'000'000)},
      {u"10:02", clockTime(602'000'000)},  // minutes and seconds, not a time of day
      {u"59:59", clockTime(3'599'000'000)},
      {u"00:10:02", clockTime(602'000'000)},
      {u"1:02:03.5", clockTime(3'723'500'000)},
      {u"27:00:00", clockTime(97'200'000'000)},
      {u"0001:00:00", clockTime(3'600'000'000)},
      {u" 1:02 ", clockTime(62'000'000)},
      {u"10:2:17", std::nullopt},
      {u"25:61", std::nullopt},
      {u"60:00", std::nullopt},
      {u"123:45", std::nullopt},
      {u"007:30", std::nullopt},
      {u"1:2", std::nullopt},
      {u":30", std::nullopt},
      {u"1:", std::nullopt},
      {u"-1:00", std::nullopt},
      {u"+1:00", std::nullopt},
      {u"1:00.", std::nullopt},
      {u"1:00:00.", std::nullopt},
      {u"1:60:00", std::nullopt},
      {u"1:00:60", std::nullopt},
      {u"1:00:00:00", std::nullopt},
      {u"1.5:00", std::nullopt},
      {u"1:00 :00", std::nullopt},
      {u"1:00,5", std::nullopt},
  });
}

// Some rows spell out the microseconds instead of calling dateTime, so an error in microsOf can't
// hide by standing on both sides. The sign of a zone covers its minutes too: -05:30 is -(5 * 60 +
// 30) = -330. The last two rows stand on either side of the end of year 9999.
TEST(ReadTimeCell, ReadsDateTimesAsTheirWallClockWithTheirZone) {
  expectReadings({
      {u"1970-01-01T00:00:00Z", Moment{Moment::Kind::DateTime, 0, 0}},
      {u"2024-05-01T01:02:17.25", Moment{Moment::Kind::DateTime, 1'714'525'337'250'000, {}}},
      {u"2024-05-01T10:02:17+09:00", dateTime({2024, 5, 1, 10, 2, 17, 0}, 540)},
      {u"2024-05-01t10:02:17.25z", dateTime({2024, 5, 1, 10, 2, 17, 250'000}, 0)},
      {u"2024-05-01 10:02", dateTime({2024, 5, 1, 10, 2, 0, 0})},
      {u"2024-05-01T10:02:17-05:30", dateTime({2024, 5, 1, 10, 2, 17, 0}, -330)},
      {u"2024-05-01T10:02:17+0930", dateTime({2024, 5, 1, 10, 2, 17, 0}, 570)},
      {u"2024-05-01T10:02-08", dateTime({2024, 5, 1, 10, 2, 0, 0}, -480)},
      {u"2024-05-01T10:02:17+00:00", dateTime({2024, 5, 1, 10, 2, 17, 0}, 0)},
      {u"2024-05-01T10:02:17-00:00", dateTime({2024, 5, 1, 10, 2, 17, 0}, 0)},
      {u"2024-05-01T00:00+23:59", dateTime({2024, 5, 1, 0, 0, 0, 0}, 1439)},
      {u"2024-05-01T23:59:59-23:59", dateTime({2024, 5, 1, 23, 59, 59, 0}, -1439)},
      {u"\t2024-05-01T10:02:17Z  ", dateTime({2024, 5, 1, 10, 2, 17, 0}, 0)},
      {u"1969-12-31T23:59:59.999999", Moment{Moment::Kind::DateTime, -1, {}}},
      {u"0000-01-01T00:00", dateTime({0, 1, 1, 0, 0, 0, 0})},
      {u"9999-12-31T23:59:59.999999", dateTime({9999, 12, 31, 23, 59, 59, 999'999})},
      {u"9999-12-31T23:59:59.9999995", std::nullopt},
  });
}

// 2000 is a leap year because 400 divides it, while 1900 is divisible by 100 but not by 400.
TEST(ReadTimeCell, TakesOnlyTheDaysOfTheCalendar) {
  expectReadings({
      {u"2024-02-29T00:00", dateTime({2024, 2, 29, 0, 0, 0, 0})},
      {u"2000-02-29T12:00", dateTime({2000, 2, 29, 12, 0, 0, 0})},
      {u"1900-02-29T00:00", std::nullopt},
      {u"2023-02-29T00:00", std::nullopt},
      {u"2024-02-30T10:00", std::nullopt},
      {u"2024-04-31T00:00", std::nullopt},
      {u"2024-04-30T00:00", dateTime({2024, 4, 30, 0, 0, 0, 0})},
      {u"2024-12-31T00:00", dateTime({2024, 12, 31, 0, 0, 0, 0})},
      {u"2024-13-01T00:00", std::nullopt},
      {u"2024-00-10T00:00", std::nullopt},
      {u"2024-05-00T00:00", std::nullopt},
  });
}

// A leap second ends its minute, so that it still comes before the next one.
TEST(ReadTimeCell, ReadsALeapSecondAsTheLastMicrosecondOfItsMinute) {
  // The fraction of a second 60 is dropped, though its point still needs a digit after it. Since
  // the reading stays inside its minute, the last minute of year 9999 still gives a moment, where
  // rounding up would not.
  expectReadings({
      {u"2016-12-31T23:59:60Z", dateTime({2016, 12, 31, 23, 59, 59, 999'999}, 0)},
      {u"2016-12-31T23:59:60.5Z", dateTime({2016, 12, 31, 23, 59, 59, 999'999}, 0)},
      {u"2017-01-01T08:59:60+09:00", dateTime({2017, 1, 1, 8, 59, 59, 999'999}, 540)},
      {u"9999-12-31T23:59:60", dateTime({9999, 12, 31, 23, 59, 59, 999'999})},
      {u"2016-12-31T23:59:61Z", std::nullopt},
      {u"2016-12-31T23:59:60.Z", std::nullopt},
  });
}

// Nearly every row is one slip away from a valid form, so a refusal points at a single rule. A
// fraction needs seconds before it, the separator is one character, and a zone follows the time
// directly and ends the moment.
TEST(ReadTimeCell, ReadsNoMomentFromMalformedDateTimes) {
  expectReadings({
      {u"2024-05-01", std::nullopt},  // a date alone has no time of day
      {u"2024-05-01T", std::nullopt},
      {u"2024-05-01T10", std::nullopt},
      {u"2024-05-01T10:2", std::nullopt},
      {u"2024-5-01T10:00", std::nullopt},
      {u"24-05-01T10:00", std::nullopt},
      {u"20240-05-01T10:00", std::nullopt},
      {u"+2024-05-01T10:00", std::nullopt},
      {u"2024-05-01T24:00", std::nullopt},
      {u"2024-05-01T10:60", std::nullopt},
      {u"2024-05-01T10:00.5", std::nullopt},
      {u"2024-05-01T10:00:00.", std::nullopt},
      {u"2024-05-01T10:00:00,5", std::nullopt},
      {u"2024-05-01  10:00", std::nullopt},
      {u"2024-05-01\t10:00", std::nullopt},
      {u"2024-05-01X10:00", std::nullopt},
      {u"2024-05-01T10:00 Z", std::nullopt},
      {u"2024-05-01T10:00ZZ", std::nullopt},
      {u"2024-05-01T10:00+24:00", std::nullopt},
      {u"2024-05-01T10:00+09:60", std::nullopt},
      {u"2024-05-01T10:00+9", std::nullopt},
      {u"2024-05-01T10:00+09:3", std::nullopt},
      {u"2024-05-01T10:00+093", std::nullopt},
      {u"2024-05-01T10:00+09:", std::nullopt},
      {u"2024-05-01T10:00+0930Z", std::nullopt},
      {u"2024-05-01T10:00UTC", std::nullopt},
  });
}

// The full-width digits and the no-break space show that only ASCII digits and the reader's own
// blanks count. The cell with a NUL is built with its length, since the character would otherwise
// end the string.
TEST(ReadTimeCell, ReadsNoMomentFromOtherText) {
  expectReadings({
      {u"", std::nullopt},         {u" \t ", std::nullopt},
      {u"abc", std::nullopt},      {u"12,5", std::nullopt},
      {u"1e3", std::nullopt},      {u"inf", std::nullopt},
      {u"nan", std::nullopt},      {u"-", std::nullopt},
      {u"+", std::nullopt},        {u".", std::nullopt},
      {u"-.", std::nullopt},       {u"1 2", std::nullopt},
      {u"12a", std::nullopt},      {u"0x10", std::nullopt},
      {u"+-1", std::nullopt},      {u"--1", std::nullopt},
      {u"1.2.3", std::nullopt},    {u"\uFF11\uFF12", std::nullopt},
      {u"12\u00A0", std::nullopt}, {std::u16string(u"1\0", 2), std::nullopt},
  });
}

// Cells far longer than any moment: leading zeros and digits past the microsecond count for
// nothing (but the rounding), a number past 64 bits gives no time.
TEST(ReadTimeCell, ReadsLongCellsByTheirValue) {
  const std::u16string zeros(1'000'000, u'0');
  const std::u16string nines(1'000'000, u'9');
  // The nines round up to a whole second, so the clock cell is one hour and one second, 3601
  // seconds. The cells ending in x show that digits without effect on the value must still be
  // scanned to the end.
  expectReadings({
      {zeros + u"1", seconds(1'000'000)},
      {u"1" + zeros, std::nullopt},
      {u"0." + nines, seconds(1'000'000)},
      {u"-" + zeros + u"." + zeros + u"1", seconds(0)},
      {zeros + u"1:00:00." + nines, clockTime(3'601'000'000)},
      {u"2024-05-01T10:00:00." + zeros, dateTime({2024, 5, 1, 10, 0, 0, 0})},
      {u"2024-05-01T10:00:00." + zeros + u"x", std::nullopt},
      {zeros + u"x", std::nullopt},
  });
}

// Two cells of one moment in different zones meet on the UTC clock.
TEST(ReadTimeCell, GivesDateTimesInZonesThatMeetOnTheUtcClock) {
  const std::optional<Moment> tokyo = readTimeCell(u"2024-05-01T10:02:17+09:00");
  const std::optional<Moment> utc = readTimeCell(u"2024-05-01T01:02:17Z");
  const std::optional<Moment> newYork = readTimeCell(u"2024-04-30T21:02:17-0400");
  // Stops the test here if a cell was refused, as the lines below dereference all three.
  ASSERT_TRUE(tokyo && utc && newYork);
  // 10:02:17 less nine hours, and 21:02:17 of the day before plus four, are both 01:02:17 on May
  // 1.
  EXPECT_EQ(utcMicrosOf(*tokyo), utcMicrosOf(*utc));
  EXPECT_EQ(utcMicrosOf(*newYork), utcMicrosOf(*utc));
  // Pins the value itself, since three moments shifted by the same error would still agree.
  EXPECT_EQ(utcMicrosOf(*utc), 1'714'525'337'000'000);
}

}  // namespace
