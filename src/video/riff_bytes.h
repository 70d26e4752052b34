#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Builds RIFF bytes in memory: little-endian numbers, four-character codes, and chunks whose
// 32-bit size field (bytes after the eight-byte chunk header, pad byte excluded) is filled in
// when the chunk ends.
class RiffBytes {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void u64(std::uint64_t v);
  void append(std::span<const std::uint8_t> more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }
  void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  // Replaces four bytes written earlier, e.g. a chunk id.
  void overwrite32(std::size_t offset, std::uint32_t v);

  // Starts a chunk 'id'; returns the offset of its header for endChunk.
  std::size_t beginChunk(std::uint32_t id);
  // Starts 'LIST' (or 'RIFF') chunk of the given form type.
  std::size_t beginList(std::uint32_t listId, std::uint32_t formType);
  // Fills in the chunk's size and pads its data to an even length.
  void endChunk(std::size_t header);

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::span<const std::uint8_t> span() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The four little-endian bytes of a 32-bit value, e.g. for patching a size field in place.
std::vector<std::uint8_t> le32(std::uint32_t v);
