// The AVI writer on a disk that fills up or fails one write, with frames of a size, order and
// count chosen by the input, small segment limits, so that segments roll over and the super
// index fills, and updates after every frame or only at the end. After the failure and
// close(), the file is a finished AVI whose counts and indexes agree with the frames in it;
// those are the first frames written, byte for byte and in order, none whose write failed,
// all whose write succeeded when close() reports success, as many as framesWritten() says.
// No segment passes the limit unless one frame alone does, and every segment but the last
// holds the same number of frames.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/finding.h"
#include "fuzz/flaky_sink.h"
#include "tests/avi_contents.h"
#include "video/avi_writer.h"

namespace {

struct Plan {
  std::size_t rowBytes = 0;
  int rows = 0;
  RowOrder order = RowOrder::BottomUp;
  int frames = 0;
  AviLimits limits;
  FlakySink::Faults faults;
  bool roomBeforeClose = false;  // the disk has room again when the file is closed
};

Plan planOf(FuzzedDataProvider& in) {
  Plan p;
  p.rowBytes = in.ConsumeIntegralInRange<std::size_t>(1, 64);
  p.rows = in.ConsumeIntegralInRange(1, 16);
  p.order = in.ConsumeBool() ? RowOrder::TopDown : RowOrder::BottomUp;
  p.frames = in.ConsumeIntegralInRange(0, 64);
  p.limits.riffBytes = in.ConsumeIntegralInRange<std::uint64_t>(0, 1 << 16);
  p.limits.maxSegments = in.ConsumeIntegralInRange<std::uint32_t>(1, 1100);
  // No update falls due by the clock alone, or every frame's does: either way the run repeats.
  p.limits.updateInterval = in.ConsumeBool() ? std::chrono::hours(1) : std::chrono::hours(0);
  p.limits.updateFrames = in.ConsumeIntegralInRange<std::uint32_t>(0, 8);
  if (in.ConsumeBool()) p.faults.capacity = in.ConsumeIntegralInRange<std::uint64_t>(0, 1 << 18);
  p.faults.failingAppend = in.ConsumeIntegralInRange<std::uint64_t>(0, 80);
  p.faults.bytesBeforeFailure = in.ConsumeIntegralInRange<std::uint64_t>(0, 1 << 12);
  p.roomBeforeClose = in.ConsumeBool();
  return p;
}

// Frame `number` as the caller holds it, in the plan's row order.
std::vector<std::uint8_t> framePixels(const Plan& p, int number) {
  std::vector<std::uint8_t> pixels(p.rowBytes * std::size_t(p.rows));
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = std::uint8_t(i * 7 + i / p.rowBytes * 13 + std::size_t(number) * 31);
  return pixels;
}

// The same frame as the file stores it: rows bottom-up.
std::vector<std::uint8_t> storedFrame(const Plan& p, const std::vector<std::uint8_t>& pixels) {
  if (p.order == RowOrder::BottomUp) return pixels;
  std::vector<std::uint8_t> out;
  for (int row = p.rows - 1; row >= 0; --row) {
    const auto first = pixels.begin() + std::ptrdiff_t(std::size_t(row) * p.rowBytes);
    out.insert(out.end(), first, first + std::ptrdiff_t(p.rowBytes));
  }
  return out;
}

struct Written {
  bool headerWritten = false;
  int framesWritten = 0;  // writes that succeeded, all before the first that failed
  bool closed = false;    // close() reported the file brought up to date and closed
  std::uint32_t framesInFile = 0;  // framesWritten() after close
};

bool startStream(AviWriter& writer, const Plan& p, std::string* err) {
  BitmapInfoHeader format = makeBitmapInfoHeader(int(p.rowBytes), p.rows);
  format.biSizeImage = std::uint32_t(p.rowBytes * std::size_t(p.rows));
  return writer.createStream(makeStreamInfo(int(p.rowBytes), p.rows), err) &&
         writer.setFormat(format, err);
}

Written writeFile(const Plan& p, FlakySink& sink, AviWriter& writer) {
  Written w;
  std::string err;
  w.headerWritten = startStream(writer, p, &err);
  require(w.headerWritten || !err.empty(), "a failed header without a reason");
  bool failed = false;
  for (int i = 0; i < p.frames; ++i) {
    const std::vector<std::uint8_t> pixels = framePixels(p, i);
    err.clear();
    const bool ok = writer.writeFrame(FrameBytes{pixels.data(), p.rowBytes, p.rows, p.order}, &err);
    require(ok || !err.empty(), "a failed frame without a reason");
    require(!ok || !failed, "a frame accepted after a failed one");
    failed = failed || !ok;
    if (ok) ++w.framesWritten;
  }
  if (p.roomBeforeClose) sink.setCapacity(~std::uint64_t(0));
  err.clear();
  w.closed = writer.close(&err);
  require(w.closed == err.empty(), "close's result and its reason disagree: " + err);
  w.framesInFile = writer.framesWritten();
  return w;
}

// A segment over the limit holds one frame at most; all segments but the last hold as many.
void checkSegments(const Plan& p, const AviContents& parts) {
  require(parts.top.size() <= p.limits.maxSegments, "more segments than the index has room for");
  const std::uint64_t limit = std::min<std::uint64_t>(p.limits.riffBytes, 0xFFFFFFFFu);
  std::vector<std::size_t> frames;
  for (const RiffChunk& segment : parts.top) {
    const std::uint64_t end = segment.offset + 8 + segment.size;
    frames.push_back(std::size_t(std::count_if(
        parts.scanned.begin(), parts.scanned.end(),
        [&](std::uint64_t at) { return at > segment.offset && at < end; })));
    require(8 + std::uint64_t(segment.size) <= limit || frames.back() <= 1,
            "a segment of " + std::to_string(frames.back()) + " frames passes the limit");
  }
  for (std::size_t i = 1; i + 1 < frames.size(); ++i)
    require(frames[i] == frames[0], "segments of " + std::to_string(frames[0]) + " and " +
                                        std::to_string(frames[i]) + " frames");
}

void checkFrames(const Plan& p, const Written& w, const std::vector<std::uint8_t>& file,
                 const AviContents& parts) {
  const std::size_t inFile = parts.scanned.size();
  const std::string counts = std::to_string(inFile) + " frames in the file, " +
                             std::to_string(w.framesWritten) + " written, framesWritten() " +
                             std::to_string(w.framesInFile);
  require(inFile == w.framesInFile && inFile <= std::size_t(w.framesWritten), counts);
  require(!w.closed || inFile == std::size_t(w.framesWritten), "closed, yet " + counts);
  for (std::size_t i = 0; i < inFile; ++i) {
    const std::vector<std::uint8_t> expected = storedFrame(p, framePixels(p, int(i)));
    const auto at = std::ptrdiff_t(parts.scanned[i]);
    require(std::equal(expected.begin(), expected.end(), file.begin() + at),
            "frame " + std::to_string(i) + " differs from what was written");
  }
}

void checkFile(const Plan& p, const Written& w, const std::vector<std::uint8_t>& file) {
  if (!w.headerWritten && file.empty()) return;
  AviContents parts;
  std::string err;
  require(readConsistentAvi(file, &parts, &err), err);
  checkFrames(p, w, file, parts);
  checkSegments(p, parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const Plan plan = planOf(in);
  auto owned = std::make_unique<FlakySink>(plan.faults);
  FlakySink& sink = *owned;
  const auto bytes = sink.bytes();
  Written written;
  {
    AviWriter writer(std::move(owned), plan.limits);
    written = writeFile(plan, sink, writer);
  }
  checkFile(plan, written, *bytes);
  return 0;
}
