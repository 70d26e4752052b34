#include "base/straight_alpha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(StraightAlpha, ChannelsAreDividedByTheirAlphaAndRounded) {
  struct Case {
    int premultiplied, alpha, straight;
  };
  const Case cases[] = {
      {0, 0, 0},      {255, 0, 0},  // transparent: no colour to recover
      {255, 255, 255}, {0, 255, 0},  {100, 255, 100},
      {0, 100, 0},    {100, 100, 255}, {50, 100, 128},  // 127.5 rounds up
      {1, 2, 128},    {64, 128, 128}, {1, 3, 85},
      {200, 100, 255},  // colour above its alpha: the most a channel holds
  };
  for (const Case& c : cases)
    EXPECT_EQ(straightChannel(c.premultiplied, c.alpha), c.straight)
        << c.premultiplied << " at alpha " << c.alpha;
}

// Premultiplying the straight colour again, as an editor does when it lays the picture over
// footage, gives back the frame's colour: nothing is lost on the way through the file.
TEST(StraightAlpha, PremultiplyingAgainGivesBackEveryFrameColour) {
  for (int alpha = 1; alpha <= 255; ++alpha)
    for (int colour = 0; colour <= alpha; ++colour) {
      const int straight = straightChannel(colour, alpha);
      ASSERT_EQ(std::lround(straight * alpha / 255.0), colour) << colour << " at alpha " << alpha;
    }
}

TEST(StraightAlpha, PixelsKeepTheirAlphaAndOrder) {
  std::vector<std::uint8_t> pixels = {
      50, 25, 100, 100,    // blue, green, red, alpha
      255, 255, 255, 255,  //
      9, 9, 9, 0,          //
      0, 0, 100, 200};
  const std::vector<std::uint8_t> expected = {128, 64, 255, 100, 255, 255, 255, 255,
                                              0,   0,  0,   0,   0,   0,   128, 200};
  std::vector<std::uint8_t> copy(pixels.size());
  straightPixels(pixels.data(), copy.data(), 4);
  EXPECT_EQ(copy, expected);
  straightPixels(pixels.data(), pixels.data(), 4);
  EXPECT_EQ(pixels, expected) << "in place";
}

// The AVI's pixels: only those between transparent and opaque change, each as its bytes do.
TEST(StraightAlpha, APixelWordChangesOnlyBetweenTransparentAndOpaque) {
  const auto word = [](std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    const std::uint8_t bytes[4] = {b, g, r, a};
    std::uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
  };
  EXPECT_EQ(straightPixel(word(50, 25, 100, 100)), word(128, 64, 255, 100));
  EXPECT_EQ(straightPixel(word(1, 1, 1, 254)), word(1, 1, 1, 254));
  EXPECT_EQ(straightPixel(word(121, 121, 121, 121)), word(255, 255, 255, 121));
  EXPECT_EQ(straightPixel(word(9, 9, 9, 0)), word(9, 9, 9, 0)) << "transparent: as it was";
  EXPECT_EQ(straightPixel(word(7, 8, 9, 255)), word(7, 8, 9, 255)) << "opaque: as it was";
  std::vector<std::uint32_t> words = {word(50, 25, 100, 100), word(9, 9, 9, 0), word(7, 8, 9, 255)};
  straightenPixels(words.data(), words.size());
  EXPECT_EQ(words, (std::vector<std::uint32_t>{word(128, 64, 255, 100), word(9, 9, 9, 0),
                                              word(7, 8, 9, 255)}));
}

}  // namespace
