#pragma once
#include <cstdint>
#include <filesystem>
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
  std::uint64_t tail = 0;  // bytes after the last whole RIFF: written, not yet counted
};

// False and a reason when the bytes are not laid out as our writer lays them out: chunk sizes
// that do not nest, an index entry that does not point at a '00db' chunk, a missing chunk.
// Bytes after the last whole RIFF are the tail, allowed as what a crash leaves past the
// last update.
bool readAviContents(const std::vector<std::uint8_t>& bytes, AviContents* parts, std::string* err);

// readAviContents, and then what the header says agrees with what is there, judged by what
// counts and indexes mean rather than where chunks lie (the fuzz targets hold every file the
// writer makes to it). Every frame chunk holds strf's biSizeImage bytes, and avih gives
// strf's frame size. Of a finished file: the header's counts equal the frames each index
// lists, both indexes list the same frames in order, 'idx1' those of the first RIFF, 'movi'
// holds those frames and no other, nothing follows the last RIFF. Of a file cut off while
// being written (`finished` false), as a crash leaves it between the separate writes of an
// update: each count may lag its index and each index the frames in 'movi', but never the
// other way round, and bytes may follow. An offset past the end of the file is refused too.
bool readConsistentAvi(const std::vector<std::uint8_t>& bytes, AviContents* parts,
                       std::string* err, bool finished = true);

// biSizeImage of the stream format that readAviContents read.
std::uint32_t frameBytesOf(const AviContents& parts);

// Whether a reader of the first RIFF rightly finds `frames` frames in a file cut off while
// being written: as many as the header counts, or as 'idx1' lists (an update takes the new
// frames into 'idx1' before the header counts them), or, with no 'idx1' yet, as 'movi' holds.
bool aCountOfTheFirstRiff(const AviContents& parts, long frames);

// Whether two finished files of our writer hold the same video: the same header chunks (avih,
// strh, strf) and the same frames, in the order their indexes list them. Where the chunks lie
// does not count: the writer brings its indexes up to date by the clock, and an update that
// one run makes and another does not leaves a 'JUNK' chunk that moves every chunk after it.
// False with the first difference, or why a file could not be read.
bool sameAviVideo(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                  std::string* err);
// The same, of two files on disk.
bool sameAviVideo(const std::filesystem::path& a, const std::filesystem::path& b,
                  std::string* err);
