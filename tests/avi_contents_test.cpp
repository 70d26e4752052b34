// The consistency check that the tests and the fuzz targets trust: it accepts what the writer
// makes and refuses each way a file can lie about its frames.
#include "tests/avi_contents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"
#include "video/avi_segment_plan.h"
#include "video/avi_writer.h"

namespace {

constexpr int kSide = 4;  // 64-byte frames
constexpr std::uint32_t kFrameBytes = 4 * kSide * kSide;

// The one-hour interval keeps clock-driven index updates out of a short test run. Such an update
// can leave a 'JUNK' chunk that moves later chunks, so the layout would otherwise depend on how
// fast the test ran.
AviLimits limitsOf(std::uint64_t riffBytes) {
  return {.riffBytes = riffBytes, .maxSegments = 4, .updateInterval = std::chrono::hours(1),
          .updateFrames = 1};
}

// Takes over the sink, so a caller that wants to look at it later must get its pointer or bytes
// before the call. A failed step is only recorded by EXPECT, and the writer is returned all the
// same.
std::unique_ptr<AviWriter> startedWriter(std::unique_ptr<MemorySink> sink, AviLimits limits) {
  auto writer = std::make_unique<AviWriter>(std::move(sink), limits);
  std::string err;
  EXPECT_TRUE(writer->createStream(makeStreamInfo(kSide, kSide), &err)) << err;
  EXPECT_TRUE(writer->setFormat(makeBitmapInfoHeader(kSide, kSide), &err)) << err;
  return writer;
}

// The smallest segment limit that takes three frames in a segment.
std::uint64_t riffBytesForThreeFrames() {
  auto probe = std::make_unique<MemorySink>();
  MemorySink* sink = probe.get();
  const auto writer = startedWriter(std::move(probe), limitsOf(1 << 20));
  // With the stream and format set but no frame written, the sink's size is that of the headers.
  // The estimate for three frames is the starting point, and the loop raises it a byte at a time
  // until the planner itself grants three.
  std::uint64_t riffBytes = firstSegmentBytes(sink->size(), kFrameBytes, 3);
  while (planSegments(limitsOf(riffBytes), sink->size(), kFrameBytes).framesPerSegment < 3)
    ++riffBytes;
  return riffBytes;
}

// Five frames in two RIFF segments (three and two), closed.
std::vector<std::uint8_t> fileOfTwoSegments() {
  auto sink = std::make_unique<MemorySink>();
  // Fetched before the sink is moved into the writer, but dereferenced only after close(), so the
  // copy returned holds the finished file.
  const auto bytes = sink->bytes();
  const auto writer = startedWriter(std::move(sink), limitsOf(riffBytesForThreeFrames()));
  std::string err;
  for (int i = 0; i < 5; ++i) {
    const auto pixels = patternFrame(kSide, kSide, i);
    EXPECT_TRUE(writer->writeFrame(frameOf(pixels, kSide, kSide, RowOrder::BottomUp), &err))
        << err;
  }
  EXPECT_TRUE(writer->close(&err)) << err;
  return *bytes;
}

// Overwrites four bytes in place, lowest byte first as RIFF stores numbers: 0xFFFFFF00 becomes 00
// FF FF FF. The file keeps its length, and at() throws on an offset outside it.
void put32(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = std::uint8_t(v >> (8 * i));
}

using Mutation = std::function<void(std::vector<std::uint8_t>&, const AviContents&)>;

struct Case {
  const char* name;
  Mutation mutate;
  bool finished;  // read as a closed file, or as one a crash cut off
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// These helpers dereference what find() returns unchecked, so they may be used only on contents
// that were read successfully.
const RiffChunk& hdrl(const AviContents& p) { return *p.top[0].find("hdrl"); }
const RiffChunk& strl(const AviContents& p) { return *hdrl(p).find("strl"); }
std::uint64_t avihData(const AviContents& p) { return hdrl(p).find("avih")->dataOffset(); }
std::uint64_t indxData(const AviContents& p) { return strl(p).find("indx")->dataOffset(); }

// An '00db' header that promises 64 bytes, followed by just three of them.
void appendPartOfAFrame(std::vector<std::uint8_t>& b, const AviContents&) {
  b.insert(b.end(), {'0', '0', 'd', 'b', 64, 0, 0, 0, 1, 2, 3});
}

// The numbers follow from five frames split three and two: 6 and 4 miss the total of 5 by one,
// while 5 in avih is wrong because it should count the first RIFF's 3.
const Case kCases[] = {
    {"as written", [](auto&, const auto&) {}, true, true},
    {"strh counts one frame more",
     [](auto& b, const auto& p) { put32(b, strl(p).find("strh")->dataOffset() + 32, 6); }, true,
     false},
    {"dmlh counts one frame less",
     [](auto& b, const auto& p) { put32(b, hdrl(p).find("odml")->find("dmlh")->dataOffset(), 4); },
     true, false},
    {"avih counts every frame, not the first RIFF's",
     [](auto& b, const auto& p) { put32(b, avihData(p) + 16, 5); }, true, false},
    {"avih does not flag idx1", [](auto& b, const auto& p) { put32(b, avihData(p) + 12, 0); },
     true, false},
    {"avih gives another width", [](auto& b, const auto& p) { put32(b, avihData(p) + 32, 5); },
     true, false},
    {"strf gives another frame size",
     [](auto& b, const auto& p) { put32(b, strl(p).find("strf")->dataOffset() + 20, 66); }, true,
     false},
    {"indx names the first segment's ix00 only",
     [](auto& b, const auto& p) { put32(b, indxData(p) + 4, 1); }, true, false},
    {"ix00 lists two frames swapped",
     [](auto& b, const auto& p) {
       // Entries begin 32 bytes into the chunk, after its 8-byte header and 24 bytes of index
       // header, and take 8 bytes each. Swapping the offsets alone leaves both pointing at real
       // frames of equal size, so only the order is wrong.
       const std::uint64_t ix00 = p.top[0].find("movi")->all("ix00").front()->offset;
       const std::uint32_t first = le32At(b, ix00 + 32), second = le32At(b, ix00 + 40);
       put32(b, ix00 + 32, second);
       put32(b, ix00 + 40, first);
     },
     true, false},
    {"indx points past the end of the file",
     [](auto& b, const auto& p) { put32(b, indxData(p) + 24, 0xFFFFFF00u); }, true, false},
    {"part of a frame after the last RIFF, in a closed file", appendPartOfAFrame, true, false},
    {"part of a frame after the last RIFF, as a crash leaves it", appendPartOfAFrame, false,
     true},
};

class ConsistentAvi : public testing::TestWithParam<Case> {};

TEST_P(ConsistentAvi, JudgesTheFile) {
  const Case& c = GetParam();
  std::vector<std::uint8_t> bytes = fileOfTwoSegments();
  AviContents p;
  std::string err;
  // This first reading also supplies the offsets that the mutation writes to.
  ASSERT_TRUE(readConsistentAvi(bytes, &p, &err)) << err;
  ASSERT_EQ(p.top.size(), 2u);
  ASSERT_EQ(p.viaIdx1.size(), 3u);
  ASSERT_EQ(p.viaIndx.size(), 5u);
  c.mutate(bytes, p);
  err.clear();
  EXPECT_EQ(readConsistentAvi(bytes, &p, &err, c.finished), c.accepted) << err;
  // A refusal must come with a reason, and an acceptance must leave none.
  EXPECT_EQ(err.empty(), c.accepted) << err;
}

INSTANTIATE_TEST_SUITE_P(ReadConsistentAvi, ConsistentAvi, testing::ValuesIn(kCases));

}  // namespace
