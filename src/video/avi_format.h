#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "video/frame_rate.h"

// The two records that describe our one video stream, with the fields and widths of the
// platform's AVISTREAMINFOW and BITMAPINFOHEADER. All multi-byte values are little-endian in
// the file.

inline constexpr std::uint32_t fourCC(char a, char b, char c, char d) {
  return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
         std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

struct AviRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct AviStreamInfo {
  std::uint32_t fccType = 0;
  std::uint32_t fccHandler = 0;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwCaps = 0;
  std::uint16_t wPriority = 0;
  std::uint16_t wLanguage = 0;
  std::uint32_t dwScale = 0;
  std::uint32_t dwRate = 0;  // frames per second = dwRate / dwScale
  std::uint32_t dwStart = 0;
  std::uint32_t dwLength = 0;
  std::uint32_t dwInitialFrames = 0;
  std::uint32_t dwSuggestedBufferSize = 0;
  std::uint32_t dwQuality = 0;
  std::uint32_t dwSampleSize = 0;
  AviRect rcFrame;  // pixels
  std::uint32_t dwEditCount = 0;
  std::uint32_t dwFormatChangeCount = 0;
  std::u16string szName;
};

// Uncompressed 32-bit device-independent bitmaps of `width` × `height` pixels at `rate` (one
// frame per second unless asked otherwise).
AviStreamInfo makeStreamInfo(int width, int height, FrameRate rate = {});

struct BitmapInfoHeader {
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive: rows stored bottom-up
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;  // bytes of one frame
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

inline constexpr std::size_t kBitmapInfoHeaderBytes = 40;

// 32 bits per pixel (blue, green, red, alpha), uncompressed, bottom-up rows.
BitmapInfoHeader makeBitmapInfoHeader(int width, int height);

// The 40 bytes of the record as the file stores it.
std::array<std::uint8_t, kBitmapInfoHeaderBytes> toBytes(const BitmapInfoHeader& format);
