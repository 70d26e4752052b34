#include "video/avi_format.h"

namespace {

void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = std::uint8_t(v);
  at[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

AviStreamInfo makeStreamInfo(int width, int height, FrameRate rate) {
  AviStreamInfo info;
  info.fccType = fourCC('v', 'i', 'd', 's');
  info.fccHandler = fourCC('D', 'I', 'B', ' ');
  info.dwScale = rate.den;
  info.dwRate = rate.num;
  info.dwLength = 0;
  info.dwQuality = 0xFFFFFFFFu;  // the codec's default quality
  info.rcFrame = AviRect{0, 0, width, height};
  return info;
}

BitmapInfoHeader makeBitmapInfoHeader(int width, int height) {
  BitmapInfoHeader format;
  format.biSize = kBitmapInfoHeaderBytes;
  format.biWidth = width;
  format.biHeight = height;
  format.biPlanes = 1;
  format.biBitCount = 32;
  format.biCompression = 0;  // BI_RGB
  // Rows are padded to whole 32-bit words; with 4 bytes per pixel that is no padding at all.
  // (Products are taken in 64 bits and wrapped to 32, so that no size is undefined.)
  const std::int32_t rowWords = std::int32_t((4 * std::int64_t(width) + 3) / 4);
  format.biSizeImage = std::uint32_t(4 * std::int64_t(rowWords) * height);
  return format;
}

std::array<std::uint8_t, kBitmapInfoHeaderBytes> toBytes(const BitmapInfoHeader& format) {
  std::array<std::uint8_t, kBitmapInfoHeaderBytes> bytes{};
  std::uint8_t* p = bytes.data();
  put32(p + 0, format.biSize);
  put32(p + 4, std::uint32_t(format.biWidth));
  put32(p + 8, std::uint32_t(format.biHeight));
  put16(p + 12, format.biPlanes);
  put16(p + 14, format.biBitCount);
  put32(p + 16, format.biCompression);
  put32(p + 20, format.biSizeImage);
  put32(p + 24, std::uint32_t(format.biXPelsPerMeter));
  put32(p + 28, std::uint32_t(format.biYPelsPerMeter));
  put32(p + 32, format.biClrUsed);
  put32(p + 36, format.biClrImportant);
  return bytes;
}
