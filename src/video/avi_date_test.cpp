// The date and time of an AVI's first frame: its text, its place in the header, what readers
// make of it, and the file's size with it.
#include "video/avi_date.h"

#include <gtest/gtest.h>

#include <map>

#include "base/civil_time.h"
#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/memory_sink.h"
#include "tests/riff_reader.h"
#include "tests/temp_files.h"
#include "video/avi_file_size.h"
#include "video/avi_output.h"

namespace {

std::int64_t wall(std::int64_t year, int month, int day, int hour, int minute, int second,
                  int micro = 0) {
  return microsOf({year, month, day, hour, minute, second, micro});
}

// 2024-05-01 10:02:17.5 at +09:00.
const VideoStart kStart{wall(2024, 5, 1, 10, 2, 17, 500'000), true, 9 * 60};
constexpr int kWidth = 6, kHeight = 4, kFrames = 3;

TEST(AviDate, IsTheAsctimeTextOfTheWallClock) {
  using namespace std::string_literals;
  struct Case {
    VideoStart start;
    std::optional<std::string> text;
  } const cases[] = {
      {kStart, "Wed May  1 10:02:17 2024\n\0"s},  // the zone's own clock, the second's part cut
      {{wall(1999, 12, 31, 23, 59, 59, 999'999), true, {}}, "Fri Dec 31 23:59:59 1999\n\0"s},
      {{wall(2000, 2, 29, 0, 0, 0), true, -300}, "Tue Feb 29 00:00:00 2000\n\0"s},
      {{wall(1, 1, 1, 0, 0, 0), true, {}}, "Mon Jan  1 00:00:00 1\n\0"s},
      {{wall(9999, 12, 31, 23, 59, 59), true, {}}, "Fri Dec 31 23:59:59 9999\n\0"s},
      {{wall(2024, 5, 1, 10, 2, 17), false, {}}, std::nullopt},  // a time of day alone
      {{wall(10000, 1, 1, 0, 0, 0), true, {}}, std::nullopt},
      {{wall(0, 12, 31, 0, 0, 0), true, {}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("none"));
    EXPECT_EQ(aviDateText(c.start), c.text);
  }
}

// Writes a few frames through the run's AVI output into memory; the file's bytes.
std::vector<std::uint8_t> aviBytes(const VideoShape& shape) {
  auto owned = std::make_unique<MemorySink>();
  const auto bytes = owned->bytes();
  std::string err;
  auto output = makeAviOutput(std::move(owned), shape, &err);
  EXPECT_TRUE(output && output->begin(&err)) << err;
  if (!output) return {};
  for (int n = 0; n < kFrames; ++n) {
    const auto pixels = patternFrame(shape.width, shape.height, n);
    EXPECT_TRUE(output->writeFrame(frameOf(pixels, shape.width, shape.height, RowOrder::TopDown),
                                   &err)) << err;
  }
  EXPECT_TRUE(output->close(&err)) << err;
  return *bytes;
}

const RiffChunk* headerList(const std::vector<RiffChunk>& top) {
  return top.empty() ? nullptr : top[0].find("hdrl");
}

TEST(AviDate, IsAChunkOfTheHeaderListOnlyWithADate) {
  struct Case {
    std::optional<VideoStart> start;
    std::string idit;  // empty: no chunk
  } const cases[] = {
      {kStart, std::string("Wed May  1 10:02:17 2024\n", 26)},
      {VideoStart{kStart.wallMicros, false, {}}, ""},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idit.empty() ? "no chunk" : c.idit);
    const auto bytes = aviBytes({kWidth, kHeight, {25, 1}, c.start});
    std::vector<RiffChunk> top;
    std::string err;
    ASSERT_TRUE(readRiff(bytes, &top, &err)) << err;
    const RiffChunk* hdrl = headerList(top);
    ASSERT_TRUE(hdrl);
    const RiffChunk* idit = hdrl->find("IDIT");
    EXPECT_EQ(top[0].all("IDIT").size(), 0u) << "only inside the header list";
    if (c.idit.empty()) {
      EXPECT_FALSE(idit);
      continue;
    }
    ASSERT_TRUE(idit);
    EXPECT_EQ(std::string(bytes.begin() + std::ptrdiff_t(idit->dataOffset()),
                          bytes.begin() + std::ptrdiff_t(idit->dataOffset() + idit->size)),
              c.idit);
  }
}

// The header's 'JUNK' gives the chunk its room: the file keeps its size and the frames their
// places. With room for fewer segments in the super index the chunk may pass the boundary,
// and the size worked out before the first frame follows.
TEST(AviDate, KeepsTheFileSizeAsWorkedOut) {
  const VideoShape without{kWidth, kHeight, {30000, 1001}};
  VideoShape with = without;
  with.start = kStart;
  EXPECT_EQ(aviBytes(with).size(), aviBytes(without).size());
  EXPECT_EQ(aviFileBytes(kFrames, with), aviFileBytes(kFrames, without));
  EXPECT_EQ(aviFileBytes(kFrames, with), aviBytes(with).size());
  for (const std::uint32_t segments : {1u, 95u, 96u, 97u, 1024u}) {
    SCOPED_TRACE(std::to_string(segments) + " segments");
    const AviLimits limits{std::uint64_t(1) << 30, segments, std::chrono::hours(1), 1'000'000};
    auto sink = std::make_unique<MemorySink>();
    const auto bytes = sink->bytes();
    AviWriter writer(std::move(sink), limits);
    std::string err;
    ASSERT_TRUE(writer.createStream(makeStreamInfo(kWidth, kHeight, with.rate), &err)) << err;
    ASSERT_TRUE(writer.setStart(kStart, &err)) << err;
    ASSERT_TRUE(writer.setFormat(makeBitmapInfoHeader(kWidth, kHeight), &err)) << err;
    const auto pixels = patternFrame(kWidth, kHeight, 0);
    ASSERT_TRUE(writer.writeFrame(frameOf(pixels, kWidth, kHeight, RowOrder::TopDown), &err));
    ASSERT_TRUE(writer.close(&err)) << err;
    EXPECT_EQ(aviFileBytes(1, with, limits), bytes->size());
  }
}

TEST(AviDate, ComesTooLateOnceTheHeaderIsWritten) {
  AviWriter writer(std::make_unique<MemorySink>());
  std::string err;
  ASSERT_TRUE(writer.createStream(makeStreamInfo(kWidth, kHeight), &err)) << err;
  ASSERT_TRUE(writer.setFormat(makeBitmapInfoHeader(kWidth, kHeight), &err)) << err;
  EXPECT_FALSE(writer.setStart(kStart, &err));
  EXPECT_EQ(err, "the start must be set before the stream format");
}

// FFmpeg reads the chunk as the file's creation time, on the clock it was written in.
TEST(AviDate, ReadsBackAsTheCreationTime) {
  TempDir dir;
  const auto path = dir / "dated.avi";
  writeFile(path, [] {
    const auto bytes = aviBytes({kWidth, kHeight, {25, 1}, kStart});
    return std::string(bytes.begin(), bytes.end());
  }());
  std::map<std::string, std::string> entries;
  std::string err;
  ASSERT_TRUE(probeEntries(path, "format_tags=creation_time:stream=nb_read_frames -count_frames",
                           &entries, &err)) << err;
  EXPECT_EQ(entries["TAG:creation_time"], "2024-05-01 10:02:17");
  EXPECT_EQ(entries["nb_read_frames"], std::to_string(kFrames));
}

}  // namespace
