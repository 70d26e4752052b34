/*
 * Lays out in memory the bytes an AVI starts with: the descriptions in 'hdrl', an optional date,
 * the 'JUNK' filler and an empty 'movi' list. buildAviHeader calls the put functions in file
 * order, and they append to one shared RiffBytes, closing inner chunks before outer ones. Fields
 * that depend on the frames start with a placeholder value, and AviHeader keeps their offsets so
 * that they can be overwritten in place. extensionSegmentStart builds the opening of a further
 * RIFF segment.
 */
#include "video/avi_header.h"

#include <algorithm>
#include <cstdint>

#include "video/avi_index.h"

namespace {

constexpr std::uint32_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint32_t kDmlhReservedLongs = 61;  // dmlh is 248 bytes; only the count is used

// MainAVIHeader, 56 bytes.
// The main header's frame period and data rate: microseconds per frame, rounded to nearest,
// and one frame's chunk per frame period, both held in 32 bits.
std::uint32_t microsecondsPerFrame(const AviStreamInfo& info) {
  const std::uint64_t rate = std::max<std::uint32_t>(info.dwRate, 1);
  // Half the divisor is added to round to nearest: 30000/1001 gives (1001000000 + 15000) / 30000 =
  // 33367. A rate of 0 counts as 1, so nothing is divided by zero.
  const std::uint64_t us = (std::uint64_t(kMicrosecondsPerSecond) * info.dwScale + rate / 2) / rate;
  return std::uint32_t(std::min<std::uint64_t>(us, UINT32_MAX));
}

std::uint32_t bytesPerSecond(const AviStreamInfo& info, const BitmapInfoHeader& format) {
  // A RIFF chunk is 8 bytes of header, the data, and a pad byte after an odd size. For 280 x 280
  // at 25 frames a second that is 313608 * 25 = 7840200.
  const std::uint64_t chunk = 8 + std::uint64_t(format.biSizeImage) + format.biSizeImage % 2;
  const std::uint64_t scale = std::max<std::uint32_t>(info.dwScale, 1);
  return std::uint32_t(std::min<std::uint64_t>(chunk * info.dwRate / scale, UINT32_MAX));
}

void putMainHeader(RiffBytes& out, const AviStreamInfo& info, const BitmapInfoHeader& format,
                   AviHeader& at) {
  const std::size_t chunk = out.beginChunk(fourCC('a', 'v', 'i', 'h'));
  out.u32(microsecondsPerFrame(info));
  out.u32(bytesPerSecond(info, format));
  out.u32(0);                              // padding granularity
  at.avihFlags = out.size();
  out.u32(kAviFlagsWithoutIndex);
  at.avihTotalFrames = out.size();
  out.u32(0);
  out.u32(0);  // initial frames
  out.u32(1);  // streams
  out.u32(format.biSizeImage);
  out.u32(std::uint32_t(format.biWidth));
  out.u32(std::uint32_t(format.biHeight));
  out.zeros(16);
  out.endChunk(chunk);
}

// AVIStreamHeader, 56 bytes: the stream description as the file holds it, the frame
// rectangle in 16-bit values.
void putStreamHeader(RiffBytes& out, const AviStreamInfo& info, const BitmapInfoHeader& format,
                     AviHeader& at) {
  // The field order is the file format's. dwCaps, dwEditCount, dwFormatChangeCount and szName are
  // left out, as this record has no place for them.
  const std::size_t chunk = out.beginChunk(fourCC('s', 't', 'r', 'h'));
  out.u32(info.fccType);
  out.u32(info.fccHandler);
  out.u32(info.dwFlags);
  out.u16(info.wPriority);
  out.u16(info.wLanguage);
  out.u32(info.dwInitialFrames);
  out.u32(info.dwScale);
  out.u32(info.dwRate);
  out.u32(info.dwStart);
  at.strhLength = out.size();
  out.u32(info.dwLength);
  out.u32(format.biSizeImage);  // suggested buffer: one frame
  out.u32(info.dwQuality);
  out.u32(info.dwSampleSize);
  out.u16(std::uint16_t(info.rcFrame.left));
  out.u16(std::uint16_t(info.rcFrame.top));
  out.u16(std::uint16_t(info.rcFrame.right));
  out.u16(std::uint16_t(info.rcFrame.bottom));
  out.endChunk(chunk);
}

void putStreamList(RiffBytes& out, const AviStreamInfo& info, const BitmapInfoHeader& format,
                   std::uint32_t capacity, AviHeader& at) {
  const std::size_t list = out.beginList(fourCC('L', 'I', 'S', 'T'), fourCC('s', 't', 'r', 'l'));
  putStreamHeader(out, info, format, at);
  const std::size_t strf = out.beginChunk(fourCC('s', 't', 'r', 'f'));
  out.append(toBytes(format));
  out.endChunk(strf);
  const std::size_t indx = out.beginChunk(fourCC('i', 'n', 'd', 'x'));
  at.indxData = out.size();
  // The count follows a 16-bit entry size and two type bytes. The index is written without entries
  // but for the full capacity, so filling it in moves nothing behind it.
  at.indxEntriesInUse = at.indxData + 4;
  out.append(superIndexData({}, capacity).span());
  out.endChunk(indx);
  out.endChunk(list);
}

void putOpenDmlList(RiffBytes& out, AviHeader& at) {
  const std::size_t list = out.beginList(fourCC('L', 'I', 'S', 'T'), fourCC('o', 'd', 'm', 'l'));
  const std::size_t dmlh = out.beginChunk(fourCC('d', 'm', 'l', 'h'));
  at.dmlhTotalFrames = out.size();
  out.u32(0);
  out.zeros(4 * kDmlhReservedLongs);
  out.endChunk(dmlh);
  out.endChunk(list);
}

// The first frame's date as cameras write it (avi_date.h); readers look for it in 'hdrl'.
void putDate(RiffBytes& out, std::string_view date) {
  const std::size_t idit = out.beginChunk(fourCC('I', 'D', 'I', 'T'));
  // The view's size decides what is stored, so the terminating zero goes in only when the caller
  // counts it, as aviDateText does.
  out.append(std::span(reinterpret_cast<const std::uint8_t*>(date.data()), date.size()));
  out.endChunk(idit);
}

// A 'JUNK' chunk up to the next 2 KiB boundary, where the 'LIST' of 'movi' then starts.
void putAlignment(RiffBytes& out) {
  std::size_t gap = (kMoviAlignment - out.size() % kMoviAlignment) % kMoviAlignment;
  // The chunk's own header takes 8 bytes, so a smaller gap grows by a whole 2048. At size 2044 the
  // gap of 4 becomes 2052 and 'movi' starts at 4096; exactly on a boundary, 0 becomes 2048.
  if (gap < 8) gap += kMoviAlignment;
  const std::size_t junk = out.beginChunk(kJunkChunkId);
  out.zeros(gap - 8);
  out.endChunk(junk);
}

}  // namespace

AviHeader buildAviHeader(const AviStreamInfo& info, const BitmapInfoHeader& format,
                         std::uint32_t superIndexCapacity, std::string_view date) {
  AviHeader at;
  RiffBytes& out = at.bytes;
  const std::size_t riff = out.beginList(fourCC('R', 'I', 'F', 'F'), fourCC('A', 'V', 'I', ' '));
  at.riffSize = riff + 4;
  const std::size_t hdrl = out.beginList(fourCC('L', 'I', 'S', 'T'), fourCC('h', 'd', 'r', 'l'));
  putMainHeader(out, info, format, at);
  putStreamList(out, info, format, superIndexCapacity, at);
  putOpenDmlList(out, at);
  // The date must go in before 'hdrl' is closed and before putAlignment measures the size: the
  // filler then shrinks by the chunk's 8 + 26 bytes and 'movi' usually keeps its place.
  if (!date.empty()) putDate(out, date);
  out.endChunk(hdrl);
  putAlignment(out);
  at.moviList = out.beginList(fourCC('L', 'I', 'S', 'T'), fourCC('m', 'o', 'v', 'i'));
  out.endChunk(at.moviList);
  out.endChunk(riff);
  return at;
}

// A further segment has no 'hdrl', only an empty 'movi' list, since the first segment describes
// the stream.
RiffBytes extensionSegmentStart() {
  RiffBytes out;
  const std::size_t riff = out.beginList(fourCC('R', 'I', 'F', 'F'), fourCC('A', 'V', 'I', 'X'));
  const std::size_t movi = out.beginList(fourCC('L', 'I', 'S', 'T'), fourCC('m', 'o', 'v', 'i'));
  out.endChunk(movi);
  out.endChunk(riff);
  return out;
}
