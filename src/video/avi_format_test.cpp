/*
 * Checks the two records that describe the video stream: the bitmap header as stored bytes and as
 * fields, the frame size over several shapes, and the stream info at its default rate. Expected
 * values are literals, so a changed field order or byte order in toBytes shows up here.
 */
#include "video/avi_format.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AviFormat, BitmapInfoHeaderBytes) {
  struct Case {
    int width, height;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {280, 280, {40, 0, 0, 0, 0x18, 0x01, 0, 0, 0x18, 0x01, 0, 0, 1, 0, 32, 0,
                  0, 0, 0, 0, 0x00, 0xC9, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0}},
      {740, 280, {40, 0, 0, 0, 0xE4, 0x02, 0, 0, 0x18, 0x01, 0, 0, 1, 0, 32, 0,
                  0, 0, 0, 0, 0x80, 0xA5, 0x0C, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // toBytes stores the low byte first: a height of 280, or 0x0118, becomes 0x18, 0x01, 0, 0.
    const auto bytes = toBytes(makeBitmapInfoHeader(c.width, c.height));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), c.bytes)
        << c.width << "x" << c.height;
  }
}

TEST(AviFormat, BitmapInfoHeaderFields) {
  const BitmapInfoHeader f = makeBitmapInfoHeader(50, 280);
  EXPECT_EQ(f.biSize, 40u);
  EXPECT_EQ(f.biWidth, 50);
  EXPECT_EQ(f.biHeight, 280);  // positive: bottom-up rows
  EXPECT_EQ(f.biPlanes, 1);
  EXPECT_EQ(f.biBitCount, 32);
  EXPECT_EQ(f.biCompression, 0u);
  EXPECT_EQ(f.biXPelsPerMeter, 0);
  EXPECT_EQ(f.biYPelsPerMeter, 0);
  EXPECT_EQ(f.biClrUsed, 0u);
  EXPECT_EQ(f.biClrImportant, 0u);
}

// Four-byte pixels end every row on a 32-bit word, so odd widths need no padding either: 3 x 2
// gives 3 * 4 * 2 = 24.
TEST(AviFormat, SizeImageIsFourBytesPerPixel) {
  struct Case {
    int width, height;
    std::uint32_t size;
  } const cases[] = {
      {1, 1, 4}, {3, 2, 24}, {50, 280, 56000}, {280, 280, 313600}, {740, 280, 828800},
      {1995, 280, 2234400}, {64, 64, 16384},
  };
  for (const Case& c : cases)
    EXPECT_EQ(makeBitmapInfoHeader(c.width, c.height).biSizeImage, c.size)
        << c.width << "x" << c.height;
}

TEST(AviFormat, StreamInfo) {
  const AviStreamInfo s = makeStreamInfo(740, 280);
  // fourCC puts the first letter in the lowest byte, so 'v' (0x76) comes last in the hex number.
  EXPECT_EQ(s.fccType, 0x73646976u);     // "vids"
  EXPECT_EQ(s.fccHandler, 0x20424944u);  // "DIB "
  // No rate was passed, so the default of one frame per second applies.
  EXPECT_EQ(s.dwScale, 1u);
  EXPECT_EQ(s.dwRate, 1u);
  EXPECT_EQ(s.dwLength, 0u);
  EXPECT_EQ(s.dwQuality, 0xFFFFFFFFu);
  EXPECT_EQ(s.rcFrame.left, 0);
  EXPECT_EQ(s.rcFrame.top, 0);
  EXPECT_EQ(s.rcFrame.right, 740);
  EXPECT_EQ(s.rcFrame.bottom, 280);
  // makeStreamInfo leaves these at the struct's defaults. The suggested buffer size is among them:
  // putStreamHeader writes the size of one frame there instead.
  const std::uint32_t zeros[] = {s.dwFlags, s.dwCaps, s.wPriority, s.wLanguage,
                                 s.dwStart, s.dwInitialFrames, s.dwSuggestedBufferSize,
                                 s.dwSampleSize, s.dwEditCount, s.dwFormatChangeCount};
  for (std::uint32_t z : zeros) EXPECT_EQ(z, 0u);
  EXPECT_TRUE(s.szName.empty());
}
