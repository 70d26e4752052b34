/*
 * Turns the bytes of a RIFF file into a tree of chunks that hold ids, sizes and offsets, but not
 * the data. One recursive walk builds it: the strict entry point gives it all the bytes, the
 * lenient one a single whole 'RIFF' at a time until the rest does not fit. Numbers are read low
 * byte first with checked access, so reading past the end throws.
 */
#include "riff_reader.h"

#include <algorithm>

namespace {

bool readChunks(const std::vector<std::uint8_t>& bytes, std::uint64_t begin, std::uint64_t end,
                std::vector<RiffChunk>* out, std::string* err) {
  for (std::uint64_t at = begin; at < end;) {
    if (end - at < 8) {
      *err = "a chunk header is cut off at " + std::to_string(at);
      return false;
    }
    RiffChunk chunk;
    chunk.id = fourccAt(bytes, at);
    chunk.offset = at;
    chunk.size = le32At(bytes, at + 4);
    // Chunks start at even distances, so odd data is followed by a byte that its size leaves out:
    // a chunk at 100 with size 5 is followed by one at 100 + 8 + 5 + 1 = 114.
    const std::uint64_t next = at + 8 + chunk.size + chunk.size % 2;
    if (next > end) {
      *err = "chunk '" + chunk.id + "' at " + std::to_string(at) + " runs past its parent";
      return false;
    }
    if (chunk.id == "RIFF" || chunk.id == "LIST") {
      chunk.formType = fourccAt(bytes, at + 8);
      // Children begin after the 8-byte header and the 4-byte form type. Their offsets still count
      // from the start of the file.
      if (!readChunks(bytes, at + 12, at + 8 + chunk.size, &chunk.children, err)) return false;
    }
    out->push_back(std::move(chunk));
    at = next;
  }
  return true;
}

}  // namespace

const RiffChunk* RiffChunk::find(const std::string& idOrForm) const {
  // Looks at direct children only; a deeper chunk takes one find for each level.
  for (const RiffChunk& c : children)
    if (c.id == idOrForm || c.formType == idOrForm) return &c;
  return nullptr;
}

std::vector<const RiffChunk*> RiffChunk::all(const std::string& id) const {
  std::vector<const RiffChunk*> found;
  for (const RiffChunk& c : children)
    if (c.id == id) found.push_back(&c);
  return found;
}

bool readRiff(const std::vector<std::uint8_t>& bytes, std::vector<RiffChunk>* top,
              std::string* err) {
  top->clear();
  return readChunks(bytes, 0, bytes.size(), top, err);
}

bool readRiffWithTail(const std::vector<std::uint8_t>& bytes, std::vector<RiffChunk>* top,
                      std::uint64_t* tail, std::string* err) {
  top->clear();
  std::uint64_t at = 0;
  // If a whole 'RIFF' of 100 bytes is followed by 30 bytes of an unfinished one, the loop stops at
  // 100 and the tail is 30.
  while (bytes.size() - at >= 12 && fourccAt(bytes, at) == "RIFF" &&
         at + 8 + le32At(bytes, at + 4) <= bytes.size()) {
    const std::uint64_t next = at + 8 + le32At(bytes, at + 4) + le32At(bytes, at + 4) % 2;
    std::vector<RiffChunk> one;
    if (!readChunks(bytes, at, std::min<std::uint64_t>(next, bytes.size()), &one, err))
      return false;
    // The range held just this one 'RIFF', so the walk gave exactly one chunk.
    top->push_back(std::move(one.at(0)));
    // Staying within the bytes keeps the unsigned subtraction in the loop's condition from
    // wrapping.
    at = std::min<std::uint64_t>(next, bytes.size());
  }
  *tail = bytes.size() - at;
  return true;
}

std::uint16_t le16At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
  return std::uint16_t(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::uint32_t le32At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
  // The upper half is widened to unsigned before the shift, as a set top bit would not fit a
  // signed int. The bytes 78 56 34 12 give 0x12345678.
  return std::uint32_t(le16At(bytes, offset)) | std::uint32_t(le16At(bytes, offset + 2)) << 16;
}

std::uint64_t le64At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
  return std::uint64_t(le32At(bytes, offset)) | std::uint64_t(le32At(bytes, offset + 4)) << 32;
}

std::string fourccAt(const std::vector<std::uint8_t>& bytes, std::uint64_t offset) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(bytes.at(offset + i));
  return s;
}
