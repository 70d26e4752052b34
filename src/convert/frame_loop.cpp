#include "convert/frame_loop.h"

#include <optional>
#include <utility>

#include "convert/frame_clock.h"
#include "convert/input_progress.h"
#include "convert/moment_clock.h"
#include "convert/timed_rows.h"
#include "convert/value_interpolation.h"

namespace {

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
                                     GaugeFrame& frame, FrameWriter& writer,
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
                   ChosenValues chosen, GaugeFrame& frame, FrameWriter& writer,
                   RunState& state) {
  FrameClock clock(timing);
  std::optional<ReadRow> last;
  std::uint64_t row = 0;
  while (!rows.atEnd()) {
    if (state.bAbort) return LoopEnd::Stopped;
    const std::optional<ChartRow> read = rows.nextRow();
    if (!read) break;
    ReadRow next{read->values(), progressOf(rows, inputSize)};
    chosen.choose(next.values);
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

LoopEnd drawTimedFrames(ChartReader& rows, long long inputSize, const FrameTiming& timing,
                        const TimeLine& line, ChosenValues chosen, GaugeFrame& frame,
                        FrameWriter& writer, RunState& state) {
  TimedRows timed(rows, line.column, line.rowInterval, {timing.interpolation, line.gap},
                  inputSize, std::move(chosen));
  const MomentClock clock(line.start - line.offset, timing.rate);
  for (std::uint64_t k = 0; k < line.frames; ++k) {
    if (state.bAbort) return LoopEnd::Stopped;
    const std::optional<std::vector<float>> values = timed.valuesAt(clock, k, state.bAbort);
    if (!values) return LoopEnd::Stopped;
    std::uint32_t* pixels = writer.nextBuffer();
    if (!pixels) return LoopEnd::WriteFailed;
    frame.paint(*values, pixels);
    writer.submit(pixels, timed.progress());
  }
  return LoopEnd::InputDone;
}
