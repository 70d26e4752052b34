// The chunk layout of written files, read back from memory.
#include <gtest/gtest.h>

#include "tests/avi_contents.h"
#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"
#include "video/avi_writer.h"

namespace {

struct Written {
  std::vector<std::uint8_t> bytes;
  std::vector<std::vector<std::uint8_t>> frames;  // as passed to writeFrame
};

// Runs a writer's whole life in memory: stream, format, frames, close. Failed steps are reported
// with EXPECT, so the run goes on and the caller still gets whatever bytes the sink holds.
Written writeInMemory(int width, int height, int frames, RowOrder order, AviLimits limits = {},
                      FrameRate rate = {}) {
  auto sink = std::make_unique<MemorySink>();
  // The handle has to be taken before the sink moves into the writer, which owns it from then on.
  const auto bytes = sink->bytes();
  AviWriter writer(std::move(sink), limits);
  std::string err;
  Written out;
  EXPECT_TRUE(writer.createStream(makeStreamInfo(width, height, rate), &err)) << err;
  EXPECT_TRUE(writer.setFormat(makeBitmapInfoHeader(width, height), &err)) << err;
  for (int i = 0; i < frames; ++i) {
    out.frames.push_back(patternFrame(width, height, i));
    EXPECT_TRUE(writer.writeFrame(frameOf(out.frames.back(), width, height, order), &err)) << err;
  }
  EXPECT_TRUE(writer.close(&err)) << err;
  // Copied only after close, whose last update appends the indexes for frames not yet counted and
  // patches the header to match.
  out.bytes = *bytes;
  return out;
}

std::vector<std::uint8_t> bytesAt(const std::vector<std::uint8_t>& file, std::uint64_t at,
                                  std::size_t n) {
  return {file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + n)};
}

}  // namespace

// Each frame is 5 × 4 × 3 = 60 bytes and the file fits in one segment, so its layout can be
// spelled out chunk by chunk.
TEST(AviWriterLayout, ChunksOfASmallFile) {
  const Written w = writeInMemory(5, 3, 3, RowOrder::BottomUp);
  AviContents p;
  std::string err;
  ASSERT_TRUE(readAviContents(w.bytes, &p, &err)) << err;
  ASSERT_EQ(p.top.size(), 1u);
  // A RIFF size leaves out its own id and size field, 8 bytes, so with them it must reach exactly
  // to the end of the file.
  EXPECT_EQ(p.top[0].offset + 8 + p.top[0].size, w.bytes.size());
  std::vector<std::string> order;
  for (const RiffChunk& c : p.top[0].children)
    order.push_back(c.formType.empty() ? c.id : c.formType);
  EXPECT_EQ(order, (std::vector<std::string>{"hdrl", "JUNK", "movi", "idx1"}));
  const RiffChunk* movi = p.top[0].find("movi");
  EXPECT_EQ(movi->offset % 2048, 0u) << "'movi' starts on a 2 KiB boundary";
  // Three frames and one index: an update before close would have left a replaced 'ix00' here as a
  // 'JUNK' child.
  ASSERT_EQ(movi->children.size(), 4u);
  EXPECT_EQ(movi->children.back().id, "ix00");

  EXPECT_EQ(p.avihFlags & 0x10, 0x10u);
  EXPECT_EQ(p.avihTotalFrames, 3u);
  EXPECT_EQ(p.strhLength, 3u);
  EXPECT_EQ(p.dmlhTotalFrames, 3u);
  EXPECT_EQ(p.avihWidth, 5u);
  EXPECT_EQ(p.avihHeight, 3u);
  const auto format = toBytes(makeBitmapInfoHeader(5, 3));
  EXPECT_EQ(p.strf, std::vector<std::uint8_t>(format.begin(), format.end()));
  EXPECT_EQ(p.scanned.size(), 3u);
  // The frame offsets found by walking the chunks, through 'idx1' and through the super index must
  // be the same list.
  EXPECT_EQ(p.viaIdx1, p.scanned);
  EXPECT_EQ(p.viaIndx, p.scanned);
  EXPECT_EQ(p.sizes, std::vector<std::uint32_t>(3, 60));
}

// One 32-bit field of a header chunk's data, at its offset.
struct HeaderField {
  std::size_t offset;
  std::uint32_t value;
};

// The stream header and the main header of a two-frame 740 × 280 file, field by field.
class HeaderFields : public testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running on contents that could not be read.
  void SetUp() override {
    const Written w = writeInMemory(740, 280, 2, RowOrder::BottomUp);
    std::string err;
    ASSERT_TRUE(readAviContents(w.bytes, &p, &err)) << err;
  }
  static void expectFields(const std::vector<std::uint8_t>& data,
                           std::initializer_list<HeaderField> fields) {
    for (const HeaderField& f : fields) EXPECT_EQ(le32At(data, f.offset), f.value) << f.offset;
  }
  AviContents p;
};

// Offset 32 counts the frames, 36 holds one frame's bytes, 740 × 280 × 4 = 828,800, and the last
// field packs two 16-bit numbers, the width in the low half and the height in the high half.
TEST_F(HeaderFields, StreamHeader) {
  expectFields(p.strh, {
      {0, 0x73646976},  {4, 0x20424944},
      {8, 0},           {12, 0},
      {16, 0},          {20, 1},
      {24, 1},          {28, 0},
      {32, 2},          {36, 828800},
      {40, 0xFFFFFFFF}, {44, 0},
      {48, 0},          {52, 740 | 280u << 16},
  });
}

TEST_F(HeaderFields, MainHeader) {
  expectFields(p.avih, {
      {0, 1'000'000},   // microseconds per frame: one frame per second
      {4, 828808},      // bytes per second: the chunk of one 740 × 280 × 4-byte frame
      {8, 0},           // padding granularity
      {12, 0x910},      // has 'idx1', interleaved, chunk ids tell key frames
      {16, 2},          // frames
      {20, 0},          // initial frames
      {24, 1},          // streams
      {28, 828800},     // suggested buffer: one frame
      {32, 740},        {36, 280},
      {40, 0},          {44, 0},
      {48, 0},          {52, 0},
  });
  // The frame time agrees with the stream's rate and scale, which most readers go by.
  EXPECT_EQ(std::uint64_t(le32At(p.avih, 0)) * le32At(p.strh, 24),
            std::uint64_t(1'000'000) * le32At(p.strh, 20));
}

// Frame times are rounded to the nearest microsecond, while data rates are cut down to whole
// bytes. For 30000/1001, 1,000,000 × 1001 / 30000 = 33,366.67 becomes 33,367, but 30000 × 72 /
// 1001 = 2,157.8 becomes 2,157. The last rate, one frame in two seconds, gives 72 / 2 = 36 bytes
// per second.
TEST(AviWriterLayout, HeadersCarryTheFrameRate) {
  struct Case {
    FrameRate rate;
    std::uint32_t microseconds, bytesPerSecond;
  } const cases[] = {
      {{30, 1}, 33'333, 30 * 72},
      {{30000, 1001}, 33'367, 30000 * 72 / 1001},  // NTSC: 29.97 frames a second
      {{24000, 1001}, 41'708, 24000 * 72 / 1001},
      {{1, 2}, 2'000'000, 36},
  };
  for (const Case& c : cases) {
    const Written w = writeInMemory(4, 4, 1, RowOrder::BottomUp, {}, c.rate);  // 72-byte chunks
    AviContents p;
    std::string err;
    ASSERT_TRUE(readAviContents(w.bytes, &p, &err)) << err;
    // The stream header keeps the rate as an exact fraction, divisor at 20 and dividend at 24, so
    // it loses nothing to the rounding in the main header.
    EXPECT_EQ(le32At(p.strh, 20), c.rate.den) << c.rate.num;
    EXPECT_EQ(le32At(p.strh, 24), c.rate.num) << c.rate.num;
    EXPECT_EQ(le32At(p.avih, 0), c.microseconds) << c.rate.num;
    EXPECT_EQ(le32At(p.avih, 4), c.bytesPerSecond) << c.rate.num;
  }
}

TEST(AviWriterLayout, FileHoldsBottomUpRows) {
  const int width = 3, height = 4;
  for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
    const Written w = writeInMemory(width, height, 2, order);
    AviContents p;
    std::string err;
    ASSERT_TRUE(readAviContents(w.bytes, &p, &err)) << err;
    ASSERT_EQ(p.scanned.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      // Frames given top-down must be turned over on the way out and bottom-up ones must arrive
      // unchanged, so both paths through gatherFrame are covered.
      const auto expected =
          order == RowOrder::TopDown ? reversedRows(w.frames[i], width, height) : w.frames[i];
      EXPECT_EQ(bytesAt(w.bytes, p.scanned[i], expected.size()), expected)
          << "frame " << i << (order == RowOrder::TopDown ? " top-down" : " bottom-up");
    }
  }
}

TEST(AviWriterLayout, SegmentsStayWithinTheRiffLimit) {
  const AviLimits limits{20'000, 64};
  // 40 chunks of 1,032 bytes are 41,280 bytes, more than two segments of 20,000 can hold, so there
  // must be at least three.
  const Written w = writeInMemory(16, 16, 40, RowOrder::TopDown, limits);  // 1 KiB frames
  AviContents p;
  std::string err;
  ASSERT_TRUE(readAviContents(w.bytes, &p, &err)) << err;
  ASSERT_GT(p.top.size(), 2u);
  for (const RiffChunk& segment : p.top) {
    EXPECT_LE(segment.size + 8, limits.riffBytes);
    ASSERT_NE(segment.find("movi"), nullptr);
    EXPECT_EQ(segment.find("movi")->children.back().id, "ix00");
  }
  EXPECT_EQ(p.scanned.size(), 40u);
  EXPECT_EQ(p.viaIndx, p.scanned);
  // 'idx1' and the main header's frame count cover the first segment alone; the stream header, the
  // 'dmlh' count and the super index cover all 40 frames.
  EXPECT_EQ(p.viaIdx1.size(), p.top[0].find("movi")->all("00db").size());
  EXPECT_EQ(p.avihTotalFrames, p.viaIdx1.size());
  EXPECT_EQ(p.strhLength, 40u);
  EXPECT_EQ(p.dmlhTotalFrames, 40u);
  for (std::size_t i = 0; i < 40; ++i)
    EXPECT_EQ(bytesAt(w.bytes, p.scanned[i], 1024), reversedRows(w.frames[i], 16, 16)) << i;
}

TEST(AviWriterLayout, EverySegmentButTheLastHoldsTheSameFrames) {
  // Frame sizes as charts of one to a few gauges give them, scaled down, under limits that
  // fall anywhere within a frame chunk; updates after every frame or every fourth, which
  // leave replaced indexes behind in each segment.
  for (int width : {8, 9, 24, 31}) {
    for (std::uint64_t riffBytes : {6'000u, 6'137u, 9'001u, 12'000u}) {
      for (std::uint32_t updateFrames : {1u, 4u}) {
        SCOPED_TRACE("width " + std::to_string(width) + ", limit " + std::to_string(riffBytes) +
                     ", update every " + std::to_string(updateFrames));
        // The hour keeps the clock from triggering updates, so the number of replaced indexes
        // depends on the frames alone and a slow machine gets the same file.
        const AviLimits limits{riffBytes, 64, std::chrono::hours(1), updateFrames};
        const Written w = writeInMemory(width, 4, 150, RowOrder::TopDown, limits);
        AviContents p;
        std::string err;
        ASSERT_TRUE(readConsistentAvi(w.bytes, &p, &err)) << err;
        ASSERT_GE(p.top.size(), 3u);
        ASSERT_EQ(p.viaIndx.size(), 150u);
        // The first segment sets the measure, although it alone also holds the headers and 'idx1';
        // later ones must not fill the room they have over.
        const std::size_t perSegment = p.top[0].find("movi")->all("00db").size();
        for (std::size_t i = 0; i < p.top.size(); ++i) {
          EXPECT_LE(p.top[i].size + 8, riffBytes) << "segment " << i;
          const RiffChunk* movi = p.top[i].find("movi");
          ASSERT_NE(movi, nullptr);
          const std::size_t frames = movi->all("00db").size();
          if (i + 1 < p.top.size())
            EXPECT_EQ(frames, perSegment) << "segment " << i;
          else
            EXPECT_LE(frames, perSegment) << "the last segment";
          ASSERT_FALSE(movi->children.empty());
          EXPECT_EQ(movi->children.back().id, "ix00") << "segment " << i;
        }
        if (HasFailure()) return;  // the first case that fails tells enough
      }
    }
  }
}

// Two segments of 4,000 bytes have room for at most three 1,032-byte chunks each, so a refusal is
// due by the seventh frame. startSegment refuses before it appends anything, and the second
// segment got its final indexes when it filled up, so the file is already complete when close is
// called.
TEST(AviWriterLayout, SegmentsBeyondTheSuperIndexAreRefused) {
  auto sink = std::make_unique<MemorySink>();
  const auto file = sink->bytes();
  AviWriter writer(std::move(sink), AviLimits{4'000, 2});
  std::string err;
  ASSERT_TRUE(writer.createStream(makeStreamInfo(16, 16), &err));
  ASSERT_TRUE(writer.setFormat(makeBitmapInfoHeader(16, 16), &err)) << err;
  const auto pixels = patternFrame(16, 16, 0);
  int written = 0;
  // The bound of 100 only ends the loop if no frame is ever refused.
  while (written < 100 && writer.writeFrame(frameOf(pixels, 16, 16, RowOrder::TopDown), &err))
    ++written;
  EXPECT_LT(written, 100);
  EXPECT_NE(err.find("segments"), std::string::npos) << err;
  // The refused frame counts neither here nor in the file.
  EXPECT_EQ(writer.framesWritten(), std::uint32_t(written));
  EXPECT_TRUE(writer.close(&err)) << err;
  AviContents p;
  ASSERT_TRUE(readAviContents(*file, &p, &err)) << err;
  EXPECT_EQ(p.top.size(), 2u);
  EXPECT_EQ(p.scanned.size(), std::size_t(written));
  EXPECT_EQ(p.viaIndx, p.scanned);
}
