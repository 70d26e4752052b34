// The file as a crash would leave it: after every single write the writer makes, the bytes
// so far are a whole AVI whose header counts frames that are all there, as written.
#include <gtest/gtest.h>

#include "tests/avi_contents.h"
#include "tests/recorded_writing.h"

namespace {

// The frames the stream header counts, checked against those written. -1 on a fault.
long countedFrames(const std::vector<std::uint8_t>& file, const Recorded& r, std::string* err) {
  AviContents p;
  if (!readConsistentAvi(file, &p, err, false)) return -1;
  for (std::size_t i = 0; i < p.viaIndx.size(); ++i) {
    const std::size_t bytes = r.frames.at(i).size();
    if (!std::equal(r.frames[i].begin(), r.frames[i].end(),
                    file.begin() + std::ptrdiff_t(p.viaIndx[i])) ||
        p.sizes[i] != bytes) {
      *err = "frame " + std::to_string(i) + " differs from the one written";
      return -1;
    }
  }
  return long(p.strhLength);
}

}  // namespace

TEST(AviWriterUpdate, EveryInstantIsAWholeVideoOfTheFramesCounted) {
  // Updates after every frame or every third; segments of a few frames, so that segment
  // starts, final indexes and the indexes updates replace all happen many times.
  struct Case {
    int side;
    std::uint32_t updateFrames;
  } const cases[] = {{8, 1}, {8, 3}, {5, 2}, {20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + ", update every " +
                 std::to_string(c.updateFrames));
    const AviLimits limits{6'000, 64, std::chrono::hours(1), c.updateFrames};
    const Recorded r = recordWriting(c.side, 40, limits);
    std::vector<std::uint8_t> file;
    long before = 0;
    std::string err;
    for (std::size_t i = 0; i < r.writes->size(); ++i) {
      const auto& w = (*r.writes)[i];
      // (The header, the first write, makes the file an AVI in the first place.)
      if (w.kind == RecordingSink::Write::Append && i > 0) {
        std::vector<std::uint8_t> cut = file;
        apply(w, cut, 0.5);
        ASSERT_EQ(countedFrames(cut, r, &err), before) << "half of write " << i << ": " << err;
      }
      apply(w, file);
      const long counted = countedFrames(file, r, &err);
      ASSERT_GE(counted, before) << "after write " << i << ": " << err;
      before = counted;
    }
    EXPECT_EQ(before, 40);
  }
}

TEST(AviWriterUpdate, HeaderFollowsTheFramesWithinTheUpdateInterval) {
  // Every third frame by count; every frame when the interval has always passed.
  struct Case {
    std::chrono::milliseconds interval;
    std::uint32_t updateFrames;
    std::uint32_t mostBehind;
  } const cases[] = {{std::chrono::hours(1), 3, 2}, {std::chrono::milliseconds(0), 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updateFrames);
    const Recorded r = recordWriting(8, 25, AviLimits{1 << 20, 64, c.interval, c.updateFrames});
    std::vector<std::uint8_t> file;
    std::size_t applied = 0;
    for (std::size_t frame = 0; frame < r.frames.size(); ++frame) {
      for (; applied < r.writesAfterFrame[frame]; ++applied) apply((*r.writes)[applied], file);
      std::string err;
      const long counted = countedFrames(file, r, &err);
      ASSERT_GE(counted, 0) << err;
      EXPECT_LE(long(frame + 1) - counted, long(c.mostBehind)) << "after frame " << frame;
    }
  }
}
