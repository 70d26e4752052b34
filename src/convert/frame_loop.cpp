#include "convert/frame_loop.h"

#include <optional>

#include "convert/frame_clock.h"
#include "convert/value_interpolation.h"

namespace {

// Percent of the input read; past the end the stream cannot tell its position, and all of
// the input counts as read.
int progressOf(const ChartReader& rows, long long inputSize) {
  const long long position = rows.position();
  if (inputSize <= 0 || position < 0) return 100;
  return static_cast<int>(position * 100 / inputSize);
}

// Draws the frames that fall in the interval of row `row`, whose values are `from`; `to` is
// the next row, null after the last. Empty when every one was handed to the writer.
std::optional<LoopEnd> drawRowFrames(std::uint64_t row, const RowValues& from,
                                     const RowValues* to, const FrameTiming& timing,
                                     FrameClock& clock, IncrementalGaugeFrame& frame,
                                     FrameWriter& writer, RunState& state) {
  for (; clock.row() == row; clock.advance()) {
    if (state.bAbort) return LoopEnd::Stopped;
    std::uint32_t* pixels = writer.nextBuffer();
    if (!pixels) return LoopEnd::WriteFailed;
    frame.paint(valuesBetween(from, to, clock.phase(), timing.interpolation), pixels);
    writer.submit(pixels);
  }
  return std::nullopt;
}

}  // namespace

// A row's frames are drawn once the next row is read, for the values between the two.
LoopEnd drawFrames(ChartReader& rows, long long inputSize, const FrameTiming& timing,
                   IncrementalGaugeFrame& frame, FrameWriter& writer, RunState& state) {
  FrameClock clock(timing);
  std::optional<RowValues> last;
  std::uint64_t row = 0;
  while (!rows.atEnd()) {
    if (state.bAbort) return LoopEnd::Stopped;
    const std::optional<ChartRow> read = rows.nextRow();
    state.iProgress = progressOf(rows, inputSize);
    if (!read) break;
    RowValues next = read->values();
    if (last) {
      if (auto end = drawRowFrames(row++, *last, &next, timing, clock, frame, writer, state))
        return *end;
    }
    last = std::move(next);
  }
  if (last) {
    if (auto end = drawRowFrames(row, *last, nullptr, timing, clock, frame, writer, state))
      return *end;
  }
  return LoopEnd::InputDone;
}
