#pragma once
#include <cstdint>
#include <optional>

#include "input/chart_check.h"
#include "video/frame_rate.h"

// What the user asked of a timed video's span. Moments are microseconds on the time column's
// clock, durations microseconds.
struct SpanRequest {
  FrameRate rate;
  std::optional<std::int64_t> start;     // the first frame's moment; default the first row's
  std::optional<std::int64_t> end;       // the moment the video ends
  std::optional<std::int64_t> duration;  // the video's length from its start (instead of end)
  std::optional<std::uint64_t> frames;   // a film's frame count, when neither end nor duration
  std::int64_t offset = 0;               // the data shows this much later
  std::int64_t gap = 10'000'000;         // the longest interval a last row is shown for
};

enum class SpanFailure { None, NoTimedRow, StartAfterLastRow, EndNotAfterStart };

// The video's first moment and its frames, or why there is no video.
struct VideoSpan {
  SpanFailure failure = SpanFailure::None;
  std::int64_t start = 0;
  std::uint64_t frames = 0;
};

// The span of a video over rows at `times`: by default from the first row's moment to the
// last row's, which is shown as long as the interval before it, at most the gap (a single
// row for one frame); the rows moved by the offset, the span not. A start after the last
// row (as the offset moves it) or an end at or before the start is a failure.
VideoSpan videoSpan(const RowTimes& times, const SpanRequest& request);

// The frames of a video `micros` long at `rate`, the last one partly past its end.
std::uint64_t framesOfSpan(std::int64_t micros, FrameRate rate);
