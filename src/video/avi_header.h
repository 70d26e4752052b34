#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "video/avi_format.h"
#include "video/riff_bytes.h"

// The start of the file up to the first frame:
//   RIFF 'AVI ' { LIST 'hdrl' { avih, LIST 'strl' { strh, strf, indx }, LIST 'odml' { dmlh },
//                               [IDIT] },
//                 JUNK, LIST 'movi' { ...
// The 'JUNK' chunk puts 'movi' on a 2 KiB boundary, as the common writers do. 'IDIT', the date
// and time of the first frame (avi_date.h), is there only when `date` is given. Counts, sizes
// and the super index are written as for an empty file; the writer patches them in place at
// the offsets below.
struct AviHeader {
  RiffBytes bytes;
  std::size_t riffSize = 0;         // the first RIFF's size field
  std::size_t avihFlags = 0;
  std::size_t avihTotalFrames = 0;  // frames in the first RIFF only
  std::size_t strhLength = 0;       // frames in the whole file
  std::size_t indxData = 0;         // the super index, after its chunk header
  std::size_t indxEntriesInUse = 0;
  std::size_t dmlhTotalFrames = 0;  // frames in the whole file
  std::size_t moviList = 0;         // the 'LIST' header of the first 'movi'
};

// avih flags. 'idx1' follows 'movi' (once it does); the one stream's chunks follow one
// another in time; chunk ids tell key frames, which all of ours are.
inline constexpr std::uint32_t kAviHasIndex = 0x10;         // AVIF_HASINDEX
inline constexpr std::uint32_t kAviIsInterleaved = 0x100;   // AVIF_ISINTERLEAVED
inline constexpr std::uint32_t kAviTrustChunkType = 0x800;  // AVIF_TRUSTCKTYPE
inline constexpr std::uint32_t kAviFlagsWithoutIndex = kAviIsInterleaved | kAviTrustChunkType;
inline constexpr std::uint32_t kMoviAlignment = 2048;
inline constexpr std::uint32_t kJunkChunkId = fourCC('J', 'U', 'N', 'K');

AviHeader buildAviHeader(const AviStreamInfo& info, const BitmapInfoHeader& format,
                         std::uint32_t superIndexCapacity, std::string_view date = {});

// 'RIFF' 'AVIX' { LIST 'movi' { — the start of every segment after the first. Both sizes are
// those of an empty segment.
RiffBytes extensionSegmentStart();
inline constexpr std::size_t kSegmentMoviListOffset = 12;  // 'LIST' within that start
