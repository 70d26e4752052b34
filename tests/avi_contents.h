#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "riff_reader.h"

// What a test reads out of one of our AVI files: the header's counts and the frames as each
// of the three ways to find them sees them.
struct AviContents {
  std::vector<RiffChunk> top;
  std::uint32_t avihFlags = 0, avihTotalFrames = 0, avihWidth = 0, avihHeight = 0;
  std::uint32_t strhLength = 0, dmlhTotalFrames = 0;
  std::vector<std::uint8_t> avih, strh, strf;  // chunk data
  // Offsets of frame data (after the chunk header):
  std::vector<std::uint64_t> scanned;     // '00db' chunks met walking every 'movi'
  std::vector<std::uint64_t> viaIdx1;     // listed in 'idx1'
  std::vector<std::uint64_t> viaIndx;     // listed in the 'ix00' chunks that 'indx' names
  std::vector<std::uint32_t> sizes;       // of the scanned chunks
};

// False and a reason when the bytes are not laid out as our writer lays them out: chunk sizes
// that do not nest, an index entry that does not point at a '00db' chunk, a missing chunk.
bool readAviContents(const std::vector<std::uint8_t>& bytes, AviContents* parts, std::string* err);
