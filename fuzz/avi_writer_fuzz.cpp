// The AVI writer on a disk that fills up or fails one write, with frames of a size, order and
// count chosen by the input and small segment limits, so that segments roll over and the
// super index fills. After the failure and close(), the file holds exactly the frames whose
// write succeeded, byte for byte and in order, its counts and indexes agree with them, and no
// segment passes the limit unless one frame alone does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/finding.h"
#include "fuzz/flaky_sink.h"
#include "tests/avi_consistency.h"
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
  bool frameFailed = false;
  bool closed = false;    // close() reported the indexes, sizes and counts written
  // Every write reported done. A frame that failed may have been refused because the index
  // that ends a segment found no room; writeFrame reported that, and close does not again.
  bool complete() const { return headerWritten && !frameFailed && closed; }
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
  bool& failed = w.frameFailed;
  for (int i = 0; i < p.frames; ++i) {
    const std::vector<std::uint8_t> pixels = framePixels(p, i);
    err.clear();
    const bool ok = writer.writeFrame(FrameBytes{pixels.data(), p.rowBytes, p.rows, p.order}, &err);
    require(ok || !err.empty(), "a failed frame without a reason");
    require(!ok || !failed, "a frame accepted after a failed one");
    failed = failed || !ok;
    if (ok) ++w.framesWritten;
  }
  require(writer.framesWritten() == std::uint32_t(w.framesWritten), "framesWritten miscounts");
  if (p.roomBeforeClose) sink.setCapacity(~std::uint64_t(0));
  err.clear();
  w.closed = writer.close(&err);
  require(w.closed == err.empty(), "close's result and its reason disagree: " + err);
  return w;
}

// A segment over the limit holds one frame at most.
void checkSegmentLimit(const Plan& p, const AviContents& parts) {
  require(parts.top.size() <= p.limits.maxSegments, "more segments than the index has room for");
  const std::uint64_t limit = std::min<std::uint64_t>(p.limits.riffBytes, 0xFFFFFFFFu);
  for (const RiffChunk& segment : parts.top) {
    const std::uint64_t end = segment.offset + 8 + segment.size;
    std::size_t frames = 0;
    for (std::uint64_t at : parts.scanned) frames += at > segment.offset && at < end;
    require(8 + std::uint64_t(segment.size) <= limit || frames <= 1,
            "a segment of " + std::to_string(frames) + " frames passes the limit");
  }
}

void checkFile(const Plan& p, const Written& w, const std::vector<std::uint8_t>& file) {
  if (!w.headerWritten && file.empty()) return;
  AviContents parts;
  std::string err;
  require(checkAviConsistency(file, w.complete(), &parts, &err), err);
  require(parts.scanned.size() == std::size_t(w.framesWritten),
          "the file holds " + std::to_string(parts.scanned.size()) + " frames, " +
              std::to_string(w.framesWritten) + " were written");
  for (int i = 0; i < w.framesWritten; ++i) {
    const std::vector<std::uint8_t> expected = storedFrame(p, framePixels(p, i));
    const auto at = std::ptrdiff_t(parts.scanned[std::size_t(i)]);
    require(std::equal(expected.begin(), expected.end(), file.begin() + at),
            "frame " + std::to_string(i) + " differs from what was written");
  }
  checkSegmentLimit(p, parts);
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
