/*
 * Works out a timed video's first moment and its frame count, in 128-bit arithmetic so that sums
 * of 64-bit moments cannot overflow.
 */
#include "convert/video_span.h"

#include <algorithm>

namespace {

__extension__ typedef __int128 Wide;

}  // namespace

std::uint64_t framesOfSpan(std::int64_t micros, FrameRate rate) {
  if (micros <= 0) return 0;
  const Wide num = Wide(micros) * rate.num;
  const Wide den = Wide(rate.den) * 1'000'000;
  // Rounds up: 1.5 s at 30000/1001 is about 44.96, so 45 frames.
  const Wide frames = (num + den - 1) / den;
  return frames > Wide(UINT64_MAX) ? UINT64_MAX : std::uint64_t(frames);
}

VideoSpan videoSpan(const RowTimes& times, const SpanRequest& request) {
  if (times.rows == 0) return {SpanFailure::NoTimedRow};
  const Wide lastShown = Wide(times.last) + request.offset;
  VideoSpan span;
  span.start = request.start ? *request.start : times.first;
  if (Wide(span.start) > lastShown) return {SpanFailure::StartAfterLastRow, span.start};
  Wide end;
  if (request.end) {
    end = *request.end;
  } else if (request.duration) {
    end = Wide(span.start) + *request.duration;
  } else if (request.frames) {
    span.frames = *request.frames;
    return span;
  } else if (times.rows == 1) {
    span.frames = 1;
    return span;
  } else {
    // Rows at 0, 1 and 2 s with no offset and a 10 s gap end at 3 s.
    end = lastShown + std::min(times.lastInterval, request.gap);
  }
  if (end <= span.start) return {SpanFailure::EndNotAfterStart, span.start};
  const Wide length = end - span.start;
  // A length beyond 64 bits is capped before the cast, which would otherwise change its value.
  span.frames = framesOfSpan(std::int64_t(std::min<Wide>(length, INT64_MAX)), request.rate);
  return span;
}
