// The consistency check that the fuzz targets trust: it accepts what the writer makes and
// refuses each way a file can lie about its frames.
#include "tests/avi_consistency.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"
#include "video/avi_index.h"
#include "video/avi_writer.h"

namespace {

constexpr int kSide = 4;  // 64-byte frames

// Gives a writer that is ready for its first frame. EXPECT only records a failure, so the writer
// is returned either way.
std::unique_ptr<AviWriter> startedWriter(std::unique_ptr<MemorySink> sink, AviLimits limits) {
  auto writer = std::make_unique<AviWriter>(std::move(sink), limits);
  std::string err;
  EXPECT_TRUE(writer->createStream(makeStreamInfo(kSide, kSide), &err)) << err;
  EXPECT_TRUE(writer->setFormat(makeBitmapInfoHeader(kSide, kSide), &err)) << err;
  return writer;
}

// Five frames in two RIFF segments, the first one limited to three frames and its indexes,
// with every index written.
std::vector<std::uint8_t> fileOfTwoSegments() {
  // The roomy writer gets no frames; it serves to measure how many bytes precede the first one. It
  // has to stay alive while probeSink is used, since it owns that sink.
  constexpr AviLimits kRoomy{.riffBytes = 1 << 20, .maxSegments = 4};
  auto probe = std::make_unique<MemorySink>();
  MemorySink* probeSink = probe.get();
  const auto headerWriter = startedWriter(std::move(probe), kRoomy);
  // Chunk header plus four bytes per pixel: 8 + 4 × 4 × 4 = 72.
  const std::uint64_t chunk = 8 + 4 * kSide * kSide;
  // Exactly the header, three 72-byte frame chunks and both indexes over three frames, so the
  // fourth frame has to open a second segment.
  const AviLimits limits{.riffBytes = probeSink->size() + 3 * chunk + standardIndexBytes(3) +
                                      legacyIndexBytes(3),
                         .maxSegments = 4};
  auto sink = std::make_unique<MemorySink>();
  // Fetched before the move, which leaves `sink` null.
  const auto bytes = sink->bytes();
  const auto writer = startedWriter(std::move(sink), limits);
  std::string err;
  for (int i = 0; i < 5; ++i) {
    const auto pixels = patternFrame(kSide, kSide, i);
    EXPECT_TRUE(writer->writeFrame(frameOf(pixels, kSide, kSide, RowOrder::BottomUp), &err))
        << err;
  }
  EXPECT_TRUE(writer->close(&err)) << err;
  return *bytes;
}

// Overwrites bytes in place, low byte first, so the file keeps its length and offsets read earlier
// stay valid.
void put32(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = std::uint8_t(v >> (8 * i));
}

using Mutation = std::function<void(std::vector<std::uint8_t>&, const AviContents&)>;

// One edit to the good file, located by the contents read beforehand, and the verdict expected for
// it.
struct Case {
  const char* name;
  Mutation mutate;
  bool complete;  // what the writer reported
  bool accepted;
};

// googletest finds this by argument-dependent lookup and shows the name in place of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Tests neither find for null, so the file must have passed readAviContents.
const RiffChunk& strl(const AviContents& p) { return *p.top[0].find("hdrl")->find("strl"); }

// The two cases that cut indx to one entry make the same edit and differ in `complete` alone.
// Listing 3 of 5 frames ends at a whole segment, which is accepted only when the writer did not
// report success.
const Case kCases[] = {
    {"as written", [](auto&, const auto&) {}, true, true},
    {"strh counts one frame more",
     [](auto& b, const auto& p) { put32(b, strl(p).find("strh")->dataOffset() + 32, p.strhLength + 1); },
     true, false},
    {"dmlh counts one frame less",
     [](auto& b, const auto& p) {
       put32(b, p.top[0].find("hdrl")->find("odml")->find("dmlh")->dataOffset(),
             p.dmlhTotalFrames - 1);
     },
     true, false},
    {"avih counts every frame, not the first RIFF's",
     [](auto& b, const auto& p) {
       put32(b, p.top[0].find("hdrl")->find("avih")->dataOffset() + 16, p.strhLength);
     },
     true, false},
    {"avih does not flag idx1",
     [](auto& b, const auto& p) { put32(b, p.top[0].find("hdrl")->find("avih")->dataOffset() + 12, 0); },
     true, false},
    {"indx names the first segment's ix00 only, the writer said complete",
     [](auto& b, const auto& p) { put32(b, strl(p).find("indx")->dataOffset() + 4, 1); }, true,
     false},
    {"indx names the first segment's ix00 only, an index found no room",
     [](auto& b, const auto& p) { put32(b, strl(p).find("indx")->dataOffset() + 4, 1); }, false,
     true},
    {"ix00 lists two frames swapped",
     [](auto& b, const auto& p) {
       // Entries start 32 bytes in and take eight bytes each, offset first, so 32 and 40 hold the
       // first two offsets. Both frames are 64 bytes long, so each entry still matches a frame
       // chunk and only the order is wrong.
       const std::uint64_t ix00 = p.top[0].find("movi")->all("ix00").front()->offset;
       const std::uint32_t first = le32At(b, ix00 + 32), second = le32At(b, ix00 + 40);
       put32(b, ix00 + 32, second);
       put32(b, ix00 + 40, first);
     },
     true, false},
    {"indx points past the end of the file",
     [](auto& b, const auto& p) { put32(b, strl(p).find("indx")->dataOffset() + 24, 0xFFFFFF00u); },
     true, false},
};

class AviConsistency : public testing::TestWithParam<Case> {};

TEST_P(AviConsistency, JudgesTheFile) {
  const Case& c = GetParam();
  std::vector<std::uint8_t> bytes = fileOfTwoSegments();
  AviContents p;
  std::string err;
  // The edits depend on this layout, so the test stops here if the unedited file does not have it.
  ASSERT_TRUE(readAviContents(bytes, &p, &err)) << err;
  ASSERT_EQ(p.top.size(), 2u);
  ASSERT_EQ(p.viaIdx1.size(), 3u);
  ASSERT_EQ(p.viaIndx.size(), 5u);
  c.mutate(bytes, p);
  err.clear();
  EXPECT_EQ(checkAviConsistency(bytes, c.complete, &p, &err), c.accepted) << err;
  // A reason is given exactly when the file is refused.
  EXPECT_EQ(err.empty(), c.accepted) << err;
}

INSTANTIATE_TEST_SUITE_P(Checker, AviConsistency, testing::ValuesIn(kCases));

}  // namespace
