// The moment of a film's first frame read from the texts of its tags.
#include "video/ffmpeg/film_start.h"

#include <gtest/gtest.h>

#include "base/civil_time.h"

namespace {

std::int64_t wall(std::int64_t year, int month, int day, int hour, int minute, int second,
                  int micro = 0) {
  return microsOf({year, month, day, hour, minute, second, micro});
}

std::int64_t timeOfDay(int hour, int minute, int second, int micro = 0) {
  return ((std::int64_t(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond + micro;
}

std::string shown(const std::optional<VideoStart>& s) {
  if (!s) return "none";
  return std::to_string(s->wallMicros) + (s->hasDate ? " dated" : " time of day") +
         (s->zoneMinutes ? " zone " + std::to_string(*s->zoneMinutes) : "");
}

TEST(FilmStart, CreationTimes) {
  struct Case {
    const char* text;
    std::optional<VideoStart> start;
  } const cases[] = {
      {"2024-05-01T01:02:17.000000Z", VideoStart{wall(2024, 5, 1, 1, 2, 17), true, 0}},
      {"2024-05-01T01:02:17.5Z", VideoStart{wall(2024, 5, 1, 1, 2, 17, 500'000), true, 0}},
      {"2024-05-01 10:02:17", VideoStart{wall(2024, 5, 1, 10, 2, 17), true, std::nullopt}},
      {"2024-05-01T10:02:17+09:00", VideoStart{wall(2024, 5, 1, 10, 2, 17), true, 540}},
      {"2024-05-01T10:02:17+09", VideoStart{wall(2024, 5, 1, 10, 2, 17), true, 540}},
      {"2024-05-01T10:02:17.1234567-0330",
       VideoStart{wall(2024, 5, 1, 10, 2, 17, 123'456), true, -210}},
      {"2000-02-29T23:59:59Z", VideoStart{wall(2000, 2, 29, 23, 59, 59), true, 0}},
      {"2023-02-29T00:00:00Z", std::nullopt},  // no such day
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T10:60:00Z", std::nullopt},
      {"2024-5-1T10:02:17Z", std::nullopt},
      {"2024-05-01", std::nullopt},
      {"2024-05-01T10:02:17Z and more", std::nullopt},
      {"2024-05-01T10:02:17+24:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shown(creationTimeStart(c.text)), shown(c.start));
  }
}

TEST(FilmStart, TimecodesAsTimesOfDay) {
  constexpr FrameRate kPal{25, 1}, kNtsc{30000, 1001}, kNtsc60{60000, 1001}, kFilm{24000, 1001};
  struct Case {
    const char* text;
    FrameRate rate;
    std::optional<std::int64_t> micros;
  } const cases[] = {
      {"10:02:17:05", kPal, timeOfDay(10, 2, 17, 200'000)},
      {"10:02:17:12", kPal, timeOfDay(10, 2, 17, 480'000)},
      {"00:00:00:00", kPal, 0},
      {"23:59:59:24", kPal, timeOfDay(23, 59, 59, 960'000)},
      // Non-drop at a rate of 1001: the label's seconds, frames of 1/24 s rounded up.
      {"10:02:17:12", kFilm, timeOfDay(10, 2, 17, 500'000)},
      {"10:02:17:01", kFilm, timeOfDay(10, 2, 17, 41'667)},
      // FFmpeg writes one digit of frames below 11 frames a second.
      {"10:02:17:0", {1, 1}, timeOfDay(10, 2, 17)},
      // Drop-frame: frame 1083041 at 30000/1001 is 36137.468033... s.
      {"10:02:17;15", kNtsc, 36'137'468'034},
      {"10:02:17.15", kNtsc, 36'137'468'034},
      {"00:01:00;02", kNtsc, 60'060'000},   // frame 1800, the first of minute 1
      {"00:10:00;00", kNtsc, 599'999'400},  // frame 17982: no numbers dropped at minute 10
      {"10:02:17;30", kNtsc60, 36'137'468'034},  // frame 2166082 at 60000/1001
      {"00:01:00;00", kNtsc, std::nullopt},  // a number drop-frame leaves out
      {"10:02:17;05", kPal, std::nullopt},   // drop-frame at a rate that drops nothing
      {"10:02:17:25", kPal, std::nullopt},   // no 26th frame in a second
      {"24:00:00:00", kPal, std::nullopt},
      {"10:60:00:00", kPal, std::nullopt},
      {"1:02:17:05", kPal, std::nullopt},
      {"10:02:17:05 ", kPal, std::nullopt},
      {"10:02:17:05", {300, 1}, std::nullopt},  // more frames a second than a timecode counts
      {"", kPal, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.rate.num) + "/" +
                 std::to_string(c.rate.den));
    std::optional<VideoStart> expected;
    if (c.micros) expected = VideoStart{*c.micros, false, std::nullopt};
    EXPECT_EQ(shown(timecodeStart(c.text, c.rate)), shown(expected));
  }
}

TEST(FilmStart, NominalFramesPerSecond) {
  struct Case {
    FrameRate rate;
    int fps;
    bool dropFrame;
  } const cases[] = {
      {{25, 1}, 25, false},        {{30000, 1001}, 30, true},  {{60000, 1001}, 60, true},
      {{24000, 1001}, 24, false},  {{30, 1}, 30, false},       {{1, 1}, 1, false},
      {{120000, 1001}, 120, false}, {{1, 2}, 1, false},        {{2997, 100}, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate.num) + "/" + std::to_string(c.rate.den));
    EXPECT_EQ(nominalFramesPerSecond(c.rate), c.fps);
    EXPECT_EQ(isNtscDropFrameRate(c.rate), c.dropFrame);
  }
}

}  // namespace
