#pragma once
#include <cstdint>
#include <vector>

#include "video/avi_format.h"
#include "video/riff_bytes.h"

// The three indexes of an AVI file with one video stream of '00db' key frames of equal size.
// Offsets of frame chunks are kept relative to their segment's 'movi' form type, which is
// what 'idx1' wants; the OpenDML standard index uses that same place as its base offset.

inline constexpr std::uint32_t kFrameChunkId = fourCC('0', '0', 'd', 'b');

struct SegmentChunks {
  std::uint64_t moviFormType = 0;        // file offset of the segment's 'movi' four bytes
  std::vector<std::uint32_t> offsets;    // each frame chunk's header, relative to moviFormType
};

// One entry of the super index: where a segment's 'ix00' chunk lies and how many frames it
// lists.
struct SuperIndexEntry {
  std::uint64_t offset = 0;  // the 'ix00' chunk header
  std::uint32_t size = 0;    // the whole chunk, header included
  std::uint32_t duration = 0;
};

// Bytes of the chunks for `frames` entries, eight-byte chunk header included.
std::uint64_t standardIndexBytes(std::uint64_t frames);
std::uint64_t legacyIndexBytes(std::uint64_t frames);
// Bytes of the 'indx' chunk's data with room for `capacity` segments.
std::uint64_t superIndexDataBytes(std::uint32_t capacity);

// 'ix00': OpenDML standard index of one segment; offsets point at chunk data.
RiffBytes standardIndex(const SegmentChunks& chunks, std::uint32_t frameBytes);
// 'idx1': the AVI 1.0 index of the first segment, every frame flagged as a key frame.
RiffBytes legacyIndex(const SegmentChunks& chunks, std::uint32_t frameBytes);
// Where entry `slot` lies within the data of 'indx', and its 16 bytes.
std::uint64_t superIndexEntryOffset(std::uint32_t slot);
RiffBytes superIndexEntry(const SuperIndexEntry& entry);
// The data of 'indx' (without its chunk header): an index of indexes with `capacity` slots,
// the unused ones zero.
RiffBytes superIndexData(const std::vector<SuperIndexEntry>& entries, std::uint32_t capacity);
