/*
 * Checks the round trip of save, repaint and load, first on six hand-written pixels and then with
 * one store reused for several frames. Expected pixels are built from bytes in memory order, so
 * they hold whatever the machine's endianness.
 */
#include "render/clsAlpha.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::uint32_t pixel(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
  const std::uint8_t bytes[4] = {b, g, r, a};
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

TEST(ClsAlpha, MaskBlueBecomesTheAlphaOfTheColourPass) {
  const int width = 3, height = 2;
  std::vector<std::uint32_t> frame = {
      pixel(0, 0, 0, 255),   pixel(100, 0, 0, 255), pixel(255, 0, 0, 255),
      pixel(40, 9, 9, 7),    pixel(255, 255, 255, 0), pixel(1, 2, 3, 4)};
  clsAlpha store(frame.data(), width, height);
  const std::vector<std::uint32_t> mask = frame;
  store.save();
  EXPECT_EQ(frame, mask) << "save changes no pixel";

  // The colour pass paints new colours; load then sets only the fourth byte.
  frame = {pixel(0, 0, 0, 255),     pixel(0, 0, 0, 255),   pixel(255, 255, 255, 255),
           pixel(30, 30, 30, 99),   pixel(255, 255, 255, 1), pixel(5, 6, 7, 8)};
  store.load();
  // The fourth pixel, for one: the mask's blue 40 replaces the painted alpha 99, and the mask's 9,
  // 9 and 7 leave no trace.
  const std::vector<std::uint32_t> expected = {
      pixel(0, 0, 0, 0),     pixel(0, 0, 0, 100),    pixel(255, 255, 255, 255),
      pixel(30, 30, 30, 40), pixel(255, 255, 255, 255), pixel(5, 6, 7, 1)};
  EXPECT_EQ(frame, expected);
}

TEST(ClsAlpha, OneStoreServesFrameAfterFrame) {
  const int width = 280, height = 280;
  std::vector<std::uint32_t> frame(width * height);
  clsAlpha store(frame.data(), width, height);
  // The level falls, then rises, so a byte kept from an earlier frame would show.
  for (std::uint8_t level : {100, 7, 255}) {
    std::fill(frame.begin(), frame.end(), pixel(level, 0, 0, 0));
    store.save();
    // Blue is 1 here, unlike every level, so alpha can match only through the store.
    std::fill(frame.begin(), frame.end(), pixel(1, 2, 3, 0));
    store.load();
    EXPECT_EQ(frame.front(), pixel(1, 2, 3, level));
    EXPECT_EQ(frame.back(), pixel(1, 2, 3, level));
  }
}

}  // namespace
