#include "convert/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The number of frames that fall in each of `rows` rows' intervals.
std::vector<int> framesPerRow(const FrameTiming& timing, int rows) {
  std::vector<int> frames(rows, 0);
  for (FrameClock clock(timing); clock.row() < std::uint64_t(rows); clock.advance())
    ++frames[clock.row()];
  return frames;
}

int total(const std::vector<int>& frames) {
  int sum = 0;
  for (int n : frames) sum += n;
  return sum;
}

}  // namespace

TEST(FrameClock, RowsTimesRateTimesIntervalFramesRoundedUp) {
  struct Case {
    FrameRate rate;
    RowInterval row;
    int rows;
    int frames;
  } const cases[] = {
      {{1, 1}, {1, 1}, 5, 5},           // the conversion without options: a frame a row
      {{30, 1}, {1, 1}, 3, 90},
      {{30000, 1001}, {1, 1}, 10, 300},  // 299.7 frames: the last one starts within the rows
      {{30, 1}, {1, 10}, 10, 30},        // exactly three a row, which 0.1 in floating point misses
      {{24, 1}, {1, 10}, 10, 24},
      {{25, 1}, {3, 2}, 4, 150},
      {{1, 1}, {1, 10}, 25, 3},          // fewer frames than rows: rows between frames are skipped
  };
  for (const Case& c : cases) {
    const FrameTiming timing{c.rate, c.row, Interpolation::Linear};
    const auto frames = framesPerRow(timing, c.rows);
    EXPECT_EQ(total(frames), c.frames) << c.rate.num << "/" << c.rate.den << " fps, rows "
                                       << c.row.num << "/" << c.row.den << " s";
    EXPECT_EQ(framesOfRows(std::uint64_t(c.rows), timing), std::uint64_t(c.frames))
        << "counted before the frames are made";
  }
  // The longest rows and the highest rate the command line takes, over a billion rows.
  EXPECT_EQ(framesOfRows(1'000'000'000, {{1'000'000, 1}, {86'400'000'000, 1'000'000}, {}}),
            UINT64_MAX);
  EXPECT_EQ(framesPerRow({{24, 1}, {1, 10}, Interpolation::Linear}, 5),
            (std::vector<int>{3, 2, 3, 2, 2}));
}

TEST(FrameClock, PhaseIsTheFramesPlaceBetweenTwoRows) {
  FrameClock clock({{4, 1}, {1, 1}, Interpolation::Linear});
  std::vector<std::pair<std::uint64_t, double>> seen;
  for (; clock.row() < 2; clock.advance()) seen.emplace_back(clock.row(), clock.phase());
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, double>>{
                      {0, 0.0}, {0, 0.25}, {0, 0.5}, {0, 0.75},
                      {1, 0.0}, {1, 0.25}, {1, 0.5}, {1, 0.75}}));
}

TEST(FrameClock, StaysExactOverLongVideos) {
  // Some 27 hours of NTSC video from rows a second apart: ceil(100,000 · 30000 / 1001) frames.
  FrameClock clock({{30000, 1001}, {1, 1}, Interpolation::Linear});
  long frames = 0;
  for (; clock.row() < 100'000; clock.advance()) ++frames;
  EXPECT_EQ(frames, 2'997'003);
}
