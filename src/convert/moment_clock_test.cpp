/*
 * Checks the arithmetic that places video frames among timed rows: first whether a single frame
 * has reached a moment and how far it lies between two, then how many frames a whole span of rows
 * gives. Moments are microseconds, and the expected values sit one microsecond either side of a
 * boundary or where a frame count has to be rounded.
 */
#include "convert/moment_clock.h"

#include <gtest/gtest.h>

#include "convert/frame_clock.h"
#include "convert/video_span.h"

namespace {

constexpr FrameRate kNtsc{30000, 1001};

// At 30000/1001 a frame lasts 33,366.67 µs: the clock must not round its moments.
TEST(MomentClock, PlacesFramesExactlyAtAnyRate) {
  const MomentClock clock(1'000'000, kNtsc);
  // Frame 3 is shown at 1 s + 100,100 µs exactly; frame 1 at 1 s + 33,366.67 µs.
  EXPECT_TRUE(clock.reached(3, 1'100'100));
  EXPECT_FALSE(clock.reached(3, 1'100'101));
  // Frame 1 lies between two whole microseconds, so 1,033,367 is still ahead of it and 1,033,366
  // is behind. A clock that rounded to the nearest microsecond would get the first of these wrong.
  EXPECT_FALSE(clock.reached(1, 1'033'367));
  EXPECT_TRUE(clock.reached(1, 1'033'366));
  EXPECT_TRUE(clock.reached(0, 1'000'000));
  EXPECT_FALSE(clock.reached(0, 1'000'001));
  // The distance from the origin times 30000 is about −1.5 · 10²³, far beyond 64 bits.
  EXPECT_TRUE(clock.reached(0, -5'000'000'000'000'000'000));  // far before, without overflow
  // Frame 3 is 100,100 µs past the first moment, half of the 200,200 between the two.
  EXPECT_DOUBLE_EQ(clock.phase(3, 1'000'000, 1'200'200), 0.5);
  EXPECT_EQ(clock.phase(3, 1'100'100, 1'200'000), 0.0);  // exactly at a row: its values
}

TEST(VideoSpan, FollowsTheRowsUnlessTold) {
  const RowTimes rows{5, 0, 9'000'000, 6'900'000};  // rows from 0 s to 9 s, the last 6.9 s apart
  const FrameRate ten{10, 1};
  struct Case {
    const char* name;
    SpanRequest request;
    VideoSpan span;
  };
  // Starts from a default request at ten frames a second, so a case spells out only the fields it
  // is about.
  const auto request = [&](auto change) {
    SpanRequest r;
    r.rate = ten;
    change(r);
    return r;
  };
  // By default the video lasts 9 + 6.9 = 15.9 s, which is 159 frames; a gap of 5 s cuts the last
  // row's share, 9 + 5 = 14 s or 140 frames; an offset of 2 s makes it 17.9 s or 179. From 1 s to
  // 2.05 s is 10.5 frames, counted as 11, because the frame at 2.0 s still starts before the end.
  const Case cases[] = {
      {"the last row shown as long as the interval before it", request([](SpanRequest&) {}),
       {SpanFailure::None, 0, 159}},
      {"at most the gap", request([](SpanRequest& r) { r.gap = 5'000'000; }),
       {SpanFailure::None, 0, 140}},
      {"the offset moves the rows, not the start",
       request([](SpanRequest& r) { r.offset = 2'000'000; }), {SpanFailure::None, 0, 179}},
      {"start and end", request([](SpanRequest& r) { r.start = 1'000'000, r.end = 2'050'000; }),
       {SpanFailure::None, 1'000'000, 11}},
      {"duration", request([](SpanRequest& r) { r.start = -1'000'000, r.duration = 500'000; }),
       {SpanFailure::None, -1'000'000, 5}},
      {"a film's frames", request([](SpanRequest& r) { r.frames = 375; }),
       {SpanFailure::None, 0, 375}},
      {"an end wins over a film's frames",
       request([](SpanRequest& r) { r.frames = 375, r.end = 1'000'000; }),
       {SpanFailure::None, 0, 10}},
      {"a start after the last row", request([](SpanRequest& r) { r.start = 9'000'001; }),
       {SpanFailure::StartAfterLastRow, 9'000'001, 0}},
      {"an end before the start", request([](SpanRequest& r) { r.start = 3'000'000, r.end = 3'000'000; }),
       {SpanFailure::EndNotAfterStart, 3'000'000, 0}},
  };
  for (const Case& c : cases) {
    const VideoSpan span = videoSpan(rows, c.request);
    EXPECT_EQ(span.failure, c.span.failure) << c.name;
    EXPECT_EQ(span.start, c.span.start) << c.name;
    EXPECT_EQ(span.frames, c.span.frames) << c.name;
  }
  EXPECT_EQ(videoSpan({}, request([](SpanRequest&) {})).failure, SpanFailure::NoTimedRow);
  // A lone row has no interval before it to be shown for, yet it still gives one frame.
  EXPECT_EQ(videoSpan({1, 7, 7, 0}, request([](SpanRequest&) {})).frames, 1u);
}

// Regular rows at n × S give the frames the regular clock gives.
TEST(VideoSpan, OfRegularRowsIsTheRegularClocksFrames) {
  const FrameRate rates[] = {{1, 1}, {30, 1}, {30000, 1001}};
  for (const FrameRate rate : rates)
    for (const long long rows : {1LL, 2LL, 7LL, 3601LL}) {
      SpanRequest r;
      r.rate = rate;
      // Rows a tenth of a second apart: seven of them span 0.6 s, the last is held for 0.1 s more,
      // and 0.7 s at 30 a second is 21 frames.
      const RowTimes times{rows, 0, (rows - 1) * 100'000, rows > 1 ? 100'000 : 0};
      const std::uint64_t expected = framesOfRows(std::uint64_t(rows), {rate, {1, 10}});
      // One row has no interval to repeat, so its length cannot be worked out from the row times.
      if (rows > 1) {
        EXPECT_EQ(videoSpan(times, r).frames, expected) << rows << " at " << rate.num;
      }
    }
}

}  // namespace
