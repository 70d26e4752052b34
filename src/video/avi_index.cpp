/*
 * Lays out the three AVI indexes as bytes in memory and tells how large each will be. The size
 * functions must agree with the builders byte for byte, because segments are planned from them
 * before any index exists. Frame offsets arrive in SegmentChunks and go into 'idx1' unchanged, but
 * are moved past the chunk header for 'ix00'.
 */
#include "video/avi_index.h"

namespace {

constexpr std::uint8_t kIndexOfIndexes = 0x00;  // AVI_INDEX_OF_INDEXES
constexpr std::uint8_t kIndexOfChunks = 0x01;   // AVI_INDEX_OF_CHUNKS
constexpr std::uint32_t kKeyFrameFlag = 0x10;   // AVIIF_KEYFRAME
// Both OpenDML headers come to 24 bytes: 2 + 1 + 1 + 4 + 4, then 8 + 4 in 'ix00' or 12 zeros in
// the super index.
constexpr std::uint32_t kIndexHeaderBytes = 24;

}  // namespace

std::uint64_t standardIndexBytes(std::uint64_t frames) {
  return 8 + kIndexHeaderBytes + 8 * frames;
}

std::uint64_t legacyIndexBytes(std::uint64_t frames) { return 8 + 16 * frames; }

std::uint64_t superIndexDataBytes(std::uint32_t capacity) {
  return kIndexHeaderBytes + 16 * std::uint64_t(capacity);
}

RiffBytes standardIndex(const SegmentChunks& chunks, std::uint32_t frameBytes) {
  RiffBytes out;
  const std::size_t chunk = out.beginChunk(fourCC('i', 'x', '0', '0'));
  out.u16(2);  // longs per entry: offset, size
  out.u8(0);   // sub-type: plain chunks
  out.u8(kIndexOfChunks);
  out.u32(std::uint32_t(chunks.offsets.size()));
  out.u32(kFrameChunkId);
  out.u64(chunks.moviFormType);  // base offset
  out.u32(0);
  // Offsets point past the eight-byte chunk header; the size's top bit clear marks a key frame.
  for (std::uint32_t offset : chunks.offsets) {
    // The first frame's header lies 4 bytes from the form type, so it is listed as 12 here and as
    // 4 in 'idx1'.
    out.u32(offset + 8);
    out.u32(frameBytes);
  }
  out.endChunk(chunk);
  return out;
}

RiffBytes legacyIndex(const SegmentChunks& chunks, std::uint32_t frameBytes) {
  RiffBytes out;
  const std::size_t chunk = out.beginChunk(fourCC('i', 'd', 'x', '1'));
  for (std::uint32_t offset : chunks.offsets) {
    out.u32(kFrameChunkId);
    out.u32(kKeyFrameFlag);
    out.u32(offset);
    out.u32(frameBytes);
  }
  out.endChunk(chunk);
  return out;
}

std::uint64_t superIndexEntryOffset(std::uint32_t slot) {
  return kIndexHeaderBytes + 16 * std::uint64_t(slot);
}

RiffBytes superIndexEntry(const SuperIndexEntry& entry) {
  RiffBytes out;
  out.u64(entry.offset);
  out.u32(entry.size);
  out.u32(entry.duration);
  return out;
}

RiffBytes superIndexData(const std::vector<SuperIndexEntry>& entries, std::uint32_t capacity) {
  RiffBytes out;
  out.u16(4);  // longs per entry: 64-bit offset, size, duration
  out.u8(0);
  out.u8(kIndexOfIndexes);
  out.u32(std::uint32_t(entries.size()));
  out.u32(kFrameChunkId);
  out.zeros(12);
  for (const SuperIndexEntry& e : entries) out.append(superIndexEntry(e).span());
  // Keeps the data at superIndexDataBytes(capacity); the subtraction is unsigned, so entries must
  // not outnumber capacity.
  out.zeros(16 * (capacity - entries.size()));
  return out;
}
