// The start of a video in the encoded formats' metadata: the timecode of its first frame and
// its creation time, read back by ffprobe and by our own reading of films.
#include "video/ffmpeg/start_tags.h"

#include <gtest/gtest.h>

#include <map>

#include "base/civil_time.h"
#include "tests/encoded_formats.h"
#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "video/encoded_output.h"
#include "video/film.h"

namespace {

constexpr FrameRate kPal{25, 1}, kNtsc{30000, 1001}, kNtsc60{60000, 1001};

std::int64_t timeOfDay(int hour, int minute, int second, int micro = 0) {
  return ((std::int64_t(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond + micro;
}

// 2024-05-01 10:02:17.5 at +09:00: 01:02:17.5 UTC.
const VideoStart kStart{microsOf({2024, 5, 1, 10, 2, 17, 500'000}), true, 9 * 60};

TEST(StartTags, TimecodeOfTheFirstFrame) {
  struct Case {
    std::int64_t micros;
    FrameRate rate;
    std::optional<std::string> timecode;
  } const cases[] = {
      // The frame shown at the moment, rounded down: 0.5 s is frame 12 of 25, not 13.
      {timeOfDay(10, 2, 17, 500'000), kPal, "10:02:17:12"},
      {timeOfDay(10, 2, 17, 519'999), kPal, "10:02:17:12"},
      {timeOfDay(10, 2, 17, 520'000), kPal, "10:02:17:13"},
      {0, kPal, "00:00:00:00"},
      {timeOfDay(23, 59, 59, 999'999), kPal, "23:59:59:24"},
      {-1, kPal, "23:59:59:24"},  // the time of day, whatever the day
      {kStart.wallMicros, kPal, "10:02:17:12"},
      {timeOfDay(10, 2, 17, 500'000), {30, 1}, "10:02:17:15"},
      // Non-drop at 24000/1001: the wall clock's seconds, frames of 1/24 s.
      {timeOfDay(10, 2, 17, 500'000), {24000, 1001}, "10:02:17:12"},
      // Drop-frame: frame 1083041 since midnight, labelled as the wall clock reads.
      {timeOfDay(10, 2, 17, 500'000), kNtsc, "10:02:17;15"},
      {timeOfDay(0, 1, 0, 60'060), kNtsc, "00:01:00;02"},  // numbers ;00 and ;01 dropped
      {timeOfDay(0, 10, 0), kNtsc, "00:10:00;00"},
      // At 60000/1001 the labels run ahead by 0.036 s every 10 hours: two frames here.
      {timeOfDay(10, 2, 17, 500'000), kNtsc60, "10:02:17;31"},
      {timeOfDay(10, 2, 17), {1, 1}, "10:02:17:0"},  // FFmpeg's one digit below 11 frames
      {timeOfDay(10, 2, 17), {1, 2}, std::nullopt},    // below a frame a second
      {timeOfDay(10, 2, 17), {300, 1}, std::nullopt},  // more than QuickTime counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.micros) + " at " + std::to_string(c.rate.num) + "/" +
                 std::to_string(c.rate.den));
    EXPECT_EQ(startTimecode(c.micros, c.rate), c.timecode);
  }
}

// What each format shows of the start: where ffprobe finds the timecode and the date, and
// what our reading of the video finds.
struct StartCase {
  const char* format;
  const char* timecodeKey;  // ffprobe's key of the timecode
  const char* dateKey;      // and of the date
  const char* date;
  FilmFacts::StartFrom startFrom;
  VideoStart readStart;  // at 25 frames a second
};

const VideoStart kUtcSecond{microsOf({2024, 5, 1, 1, 2, 17}), true, 0};
const StartCase kStartCases[] = {
    // QuickTime: a timecode track, which the video stream shows too; the creation time in
    // whole seconds.
    {"prores", "TAG:timecode", "TAG:creation_time", "2024-05-01T01:02:17.000000Z",
     FilmFacts::StartFrom::CreationTime, kUtcSecond},
    {"qtrle", "TAG:timecode", "TAG:creation_time", "2024-05-01T01:02:17.000000Z",
     FilmFacts::StartFrom::CreationTime, kUtcSecond},
    {"png", "TAG:timecode", "TAG:creation_time", "2024-05-01T01:02:17.000000Z",
     FilmFacts::StartFrom::CreationTime, kUtcSecond},
    // AVI through FFmpeg: the INFO list's SMPTE timecode and creation date; no time of day
    // but the timecode's.
    {"utvideo", "TAG:timecode", "TAG:date", "2024-05-01", FilmFacts::StartFrom::Timecode,
     {timeOfDay(10, 2, 17, 480'000), false, std::nullopt}},
    // Matroska: DateUTC to the microsecond, and a TIMECODE tag.
    {"webm", "TAG:TIMECODE", "TAG:creation_time", "2024-05-01T01:02:17.500000Z",
     FilmFacts::StartFrom::CreationTime, {kStart.wallMicros - 9 * 3600 * kMicrosPerSecond,
                                          true, 0}},
};

const FormatCase& formatNamed(const char* name) {
  for (const FormatCase& c : kEncodedFormats)
    if (std::string(c.name) == name) return c;
  throw std::logic_error(std::string("no format ") + name);
}

bool writeVideo(VideoFormat format, const std::filesystem::path& path, const VideoShape& shape,
                std::string* err) {
  std::unique_ptr<ByteSink> sink = createFileSink(path, err);
  const std::optional<VideoOutputFactory> factory = encodedOutput(format);
  if (!sink || !factory) return false;
  auto output = (*factory)(std::move(sink), shape, err);
  if (!output || !output->begin(err)) return false;
  for (int n = 0; n < 30; ++n) {  // more than a second: QuickTime cuts a fragment after one
    const auto pixels = patternFrame(shape.width, shape.height, n);
    if (!output->writeFrame(frameOf(pixels, shape.width, shape.height, RowOrder::TopDown), err))
      return false;
  }
  return output->close(err);
}

class StartTagsRead : public testing::TestWithParam<StartCase> {};

std::map<std::string, std::string> probedTags(const StartCase& c, const VideoShape& shape,
                                              const std::filesystem::path& path) {
  std::string err;
  EXPECT_TRUE(writeVideo(formatNamed(c.format).format, path, shape, &err)) << err;
  std::map<std::string, std::string> tags;
  EXPECT_TRUE(probeEntries(path, "format_tags:stream_tags", &tags, &err)) << err;
  return tags;
}

TEST_P(StartTagsRead, ByFFprobe) {
  const StartCase& c = GetParam();
  TempDir dir;
  const auto path = dir / ("video" + std::string(formatExtension(formatNamed(c.format).format)));
  struct Rate {
    FrameRate rate;
    const char* timecode;
  } const rates[] = {{kPal, "10:02:17:12"}, {kNtsc, "10:02:17;15"}};
  for (const Rate& r : rates) {
    SCOPED_TRACE(std::to_string(r.rate.num) + "/" + std::to_string(r.rate.den));
    auto tags = probedTags(c, {32, 16, r.rate, kStart}, path);
    EXPECT_EQ(tags[c.timecodeKey], r.timecode);
    EXPECT_EQ(tags[c.dateKey], c.date);
  }
  // A time of day alone: the timecode, no date.
  auto tags = probedTags(c, {32, 16, kPal, VideoStart{kStart.wallMicros, false, {}}}, path);
  EXPECT_EQ(tags[c.timecodeKey], "10:02:17:12");
  EXPECT_EQ(tags.count(c.dateKey), 0u);
  // No start: neither.
  tags = probedTags(c, {32, 16, kPal, std::nullopt}, path);
  EXPECT_EQ(tags.count(c.timecodeKey), 0u);
  EXPECT_EQ(tags.count(c.dateKey), 0u);
}

// Our videos as films, e.g. when one is laid over another.
TEST_P(StartTagsRead, ByReadingTheVideoAsAFilm) {
  const StartCase& c = GetParam();
  TempDir dir;
  const auto path = dir / ("video" + std::string(formatExtension(formatNamed(c.format).format)));
  std::string err;
  ASSERT_TRUE(writeVideo(formatNamed(c.format).format, path, {32, 16, kPal, kStart}, &err))
      << err;
  const std::optional<FilmFacts> facts = readFilm(path, &err);
  ASSERT_TRUE(facts) << err;
  EXPECT_EQ(facts->rate, kPal);
  EXPECT_EQ(facts->frames, 30);
  EXPECT_EQ(facts->startFrom, c.startFrom);
  EXPECT_EQ(facts->start, c.readStart);
}

INSTANTIATE_TEST_SUITE_P(Formats, StartTagsRead, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.format); });

}  // namespace
