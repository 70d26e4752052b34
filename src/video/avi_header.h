#pragma once
#include <cstddef>
#include <cstdint>

#include "video/avi_format.h"
#include "video/riff_bytes.h"

// The start of the file up to the first frame:
//   RIFF 'AVI ' { LIST 'hdrl' { avih, LIST 'strl' { strh, strf, indx }, LIST 'odml' { dmlh } },
//                 LIST 'movi' { ...
// Counts, sizes and the super index are written as for an empty file; the writer patches them
// in place at the offsets below when it closes.
struct AviHeader {
  RiffBytes bytes;
  std::size_t riffSize = 0;         // the first RIFF's size field
  std::size_t avihFlags = 0;
  std::size_t avihTotalFrames = 0;  // frames in the first RIFF only
  std::size_t strhLength = 0;       // frames in the whole file
  std::size_t indxData = 0;         // the super index, after its chunk header
  std::size_t dmlhTotalFrames = 0;  // frames in the whole file
  std::size_t moviList = 0;         // the 'LIST' header of the first 'movi'
};

inline constexpr std::uint32_t kAviHasIndex = 0x10;  // AVIF_HASINDEX: 'idx1' follows 'movi'

AviHeader buildAviHeader(const AviStreamInfo& info, const BitmapInfoHeader& format,
                         std::uint32_t superIndexCapacity);

// 'RIFF' 'AVIX' { LIST 'movi' { — the start of every segment after the first. Both sizes are
// those of an empty segment.
RiffBytes extensionSegmentStart();
inline constexpr std::size_t kSegmentMoviListOffset = 12;  // 'LIST' within that start
