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

// A data row read, with the share of the input read once it was.
struct ReadRow {
  RowValues values;
  int progress = 0;
};

// Draws the frames that fall in the interval of row `row`, whose values are `from`; `to` is
// the next row, null after the last. Each frame stands for `from`'s progress. Empty when every
// one was handed to the writer.
std::optional<LoopEnd> drawRowFrames(std::uint64_t row, const ReadRow& from, const RowValues* to,
                                     const FrameTiming& timing, FrameClock& clock,
                                     IncrementalGaugeFrame& frame, FrameWriter& writer,
                                     RunState& state) {
  for (; clock.row() == row; clock.advance()) {
    if (state.bAbort) return LoopEnd::Stopped;
    std::uint32_t* pixels = writer.nextBuffer();
    if (!pixels) return LoopEnd::WriteFailed;
    frame.paint(valuesBetween(from.values, to, clock.phase(), timing.interpolation), pixels);
    writer.submit(pixels, from.progress);
  }
  return std::nullopt;
}

}  // namespace

// A row's frames are drawn once the next row is read, for the values between the two. Stop
// is looked at before every record read, so that none is read after it.
LoopEnd drawFrames(ChartReader& rows, long long inputSize, const FrameTiming& timing,
                   IncrementalGaugeFrame& frame, FrameWriter& writer, RunState& state) {
  FrameClock clock(timing);
  std::optional<ReadRow> last;
  std::uint64_t row = 0;
  while (!rows.atEnd()) {
    if (state.bAbort) return LoopEnd::Stopped;
    const std::optional<ChartRow> read = rows.nextRow();
    if (!read) break;
    ReadRow next{read->values(), progressOf(rows, inputSize)};
    if (last) {
      if (auto end = drawRowFrames(row++, *last, &next.values, timing, clock, frame, writer,
                                   state))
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
