// The file as a crash would leave it: after every single write the writer makes, the bytes
// so far are a whole AVI whose header counts frames that are all there, as written.
#include <gtest/gtest.h>

#include "tests/avi_contents.h"
#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"
#include "video/avi_writer.h"

namespace {

// Keeps every write the writer makes, so that the file can be rebuilt as it stood after
// any one of them.
class RecordingSink final : public ByteSink {
 public:
  struct Write {
    enum Kind { Append, Overwrite, Truncate } kind;
    std::uint64_t offset;  // Overwrite: where; Truncate: the new size
    std::vector<std::uint8_t> bytes;
  };

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override {
    Write w{Write::Append, size_, {}};
    for (auto p : pieces) w.bytes.insert(w.bytes.end(), p.begin(), p.end());
    size_ += w.bytes.size();
    writes_->push_back(std::move(w));
    return inner_.append(pieces, err);
  }
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override {
    writes_->push_back({Write::Overwrite, offset, {bytes.begin(), bytes.end()}});
    return inner_.overwrite(offset, bytes, err);
  }
  bool truncate(std::uint64_t size, std::string* err) override {
    writes_->push_back({Write::Truncate, size, {}});
    size_ = size;
    return inner_.truncate(size, err);
  }
  std::uint64_t size() const override { return size_; }
  bool close(std::string* err) override { return inner_.close(err); }

  std::shared_ptr<const std::vector<Write>> writes() const { return writes_; }

 private:
  MemorySink inner_;
  std::uint64_t size_ = 0;
  std::shared_ptr<std::vector<Write>> writes_ = std::make_shared<std::vector<Write>>();
};

using Writes = std::vector<RecordingSink::Write>;

// Applies one write, or, with `part` below 1, the first part of an append, as a process
// killed in the middle of it leaves the file.
void apply(const RecordingSink::Write& w, std::vector<std::uint8_t>& file, double part = 1) {
  switch (w.kind) {
    case RecordingSink::Write::Append:
      file.insert(file.end(), w.bytes.begin(),
                  w.bytes.begin() + std::ptrdiff_t(double(w.bytes.size()) * part));
      break;
    case RecordingSink::Write::Overwrite:
      std::copy(w.bytes.begin(), w.bytes.end(), file.begin() + std::ptrdiff_t(w.offset));
      break;
    case RecordingSink::Write::Truncate:
      file.resize(w.offset);
      break;
  }
}

struct Recorded {
  std::shared_ptr<const Writes> writes;
  std::vector<std::vector<std::uint8_t>> frames;  // in file order (bottom-up rows)
  std::vector<std::size_t> writesAfterFrame;      // writes made once frame i was accepted
};

Recorded recordWriting(int side, int frames, AviLimits limits) {
  auto sink = std::make_unique<RecordingSink>();
  Recorded r{sink->writes(), {}, {}};
  AviWriter writer(std::move(sink), limits);
  std::string err;
  EXPECT_TRUE(writer.createStream(makeStreamInfo(side, side), &err)) << err;
  EXPECT_TRUE(writer.setFormat(makeBitmapInfoHeader(side, side), &err)) << err;
  for (int i = 0; i < frames; ++i) {
    const auto pixels = patternFrame(side, side, i);
    EXPECT_TRUE(writer.writeFrame(frameOf(pixels, side, side, RowOrder::TopDown), &err)) << err;
    r.frames.push_back(reversedRows(pixels, side, side));
    r.writesAfterFrame.push_back(r.writes->size());
  }
  EXPECT_TRUE(writer.close(&err)) << err;
  return r;
}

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
