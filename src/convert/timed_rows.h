#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/frame_timing.h"
#include "convert/gauge_choice.h"
#include "convert/moment_clock.h"
#include "input/chart_reader.h"
#include "input/row_moments.h"
#include "input/row_values.h"
#include "input/time_column.h"

// How the gauges go from one timed row to the next: as `interpolation` says, except across a
// hole longer than `gap` microseconds, where the earlier row holds until the later one.
struct RowGlide {
  Interpolation interpolation = Interpolation::Linear;
  std::int64_t gap = 10'000'000;
};

// The data rows of a chart data file with a time column, walked forward in time: the values
// the gauges show at each frame of a clock. Before the first row and after the last, the
// nearest row holds. Rows the time column leaves out (no time, not after the one before)
// are skipped, as the check of the file warns about them. Holds two rows at most.
class TimedRows {
 public:
  // `rows` has read the header; `inputSize` is the input's size in bytes, for the progress.
  // Without a time column (its number 0) the rows stand `rowInterval` microseconds apart
  // from 0. The values are those `chosen` takes from each row.
  TimedRows(ChartReader& rows, const TimeColumn& column, std::int64_t rowInterval,
            const RowGlide& glide, long long inputSize, ChosenValues chosen = {});

  // The values at frame `frame` of `clock`, frames asked in increasing order. Reads the rows
  // up to the first one after the frame's moment; none, with no further row read, once
  // `stop` is set.
  std::optional<std::vector<float>> valuesAt(const MomentClock& clock, std::uint64_t frame,
                                             const std::atomic<int>& stop);
  // Percent of the input read up to the end of the earlier row the last values came from.
  int progress() const;

 private:
  struct TimedRow {
    std::int64_t moment = 0;
    RowValues values;
    int progress = 0;
  };

  std::optional<TimedRow> readKept();
  TimedRow kept(std::int64_t moment, const ChartRow& row);
  std::int64_t regularMoment(std::int64_t row) const;
  std::vector<float> valuesBetween(const MomentClock& clock, std::uint64_t frame) const;

  ChartReader& rows_;
  int column_;
  std::int64_t rowInterval_;
  std::int64_t regularRows_ = 0;  // without a time column: the rows read
  RowMoments moments_;
  RowGlide glide_;
  long long inputSize_;
  ChosenValues chosen_;
  bool started_ = false;  // the first row was looked for
  std::optional<TimedRow> before_;  // the last row at or before the frame's moment
  std::optional<TimedRow> after_;   // the first row after it
};
