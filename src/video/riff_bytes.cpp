/*
 * Appends little-endian numbers and chunks to one growing byte vector. beginChunk returns the
 * header's offset, which endChunk needs to fill in the size, so nested chunks close innermost
 * first.
 */
#include "video/riff_bytes.h"

void RiffBytes::u16(std::uint16_t v) {
  u8(std::uint8_t(v));
  u8(std::uint8_t(v >> 8));
}

void RiffBytes::u32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) u8(std::uint8_t(v >> (8 * i)));
}

void RiffBytes::u64(std::uint64_t v) {
  u32(std::uint32_t(v));
  u32(std::uint32_t(v >> 32));
}

void RiffBytes::overwrite32(std::size_t offset, std::uint32_t v) {
  // at() throws std::out_of_range for bytes not yet written.
  for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = std::uint8_t(v >> (8 * i));
}

std::size_t RiffBytes::beginChunk(std::uint32_t id) {
  const std::size_t header = bytes_.size();
  u32(id);
  u32(0);
  return header;
}

std::size_t RiffBytes::beginList(std::uint32_t listId, std::uint32_t formType) {
  const std::size_t header = beginChunk(listId);
  u32(formType);
  return header;
}

void RiffBytes::endChunk(std::size_t header) {
  // A header at 12 in 27 bytes gives 7; the pad byte follows but stays uncounted.
  const std::size_t dataBytes = bytes_.size() - header - 8;
  for (int i = 0; i < 4; ++i) bytes_[header + 4 + i] = std::uint8_t(dataBytes >> (8 * i));
  if (dataBytes % 2) u8(0);
}

std::vector<std::uint8_t> le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
