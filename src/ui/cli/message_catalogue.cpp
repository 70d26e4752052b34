/*
 * Reads a compiled catalogue in one pass over its bytes and copies each pair of texts into a hash
 * map, which lookups then use without the bytes. The header gives the byte order, the entry count
 * and the places of two parallel tables; entry i of one is the translation of entry i of the
 * other. One entry outside the bytes refuses the whole catalogue.
 */
#include "ui/cli/message_catalogue.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

std::uint32_t word(std::string_view bytes, std::size_t at, bool swapped) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
  return swapped ? __builtin_bswap32(w) : w;
}

// The string of table entry `index`, or nothing when it lies outside the bytes.
std::optional<std::string_view> entry(std::string_view bytes, std::uint32_t table,
                                      std::uint32_t index, bool swapped) {
  // Worked out in 64 bits, so that a huge index or table offset cannot wrap round and pass the
  // bounds check.
  const std::uint64_t at = std::uint64_t(table) + 8ull * index;
  if (at + 8 > bytes.size()) return std::nullopt;
  const std::uint32_t length = word(bytes, std::size_t(at), swapped);
  const std::uint32_t offset = word(bytes, std::size_t(at) + 4, swapped);
  // Equality is refused too: the byte after the text, its closing NUL, must also lie within the
  // bytes.
  if (std::uint64_t(offset) + length >= bytes.size()) return std::nullopt;
  return bytes.substr(offset, length);
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::parse(std::string_view bytes) {
  if (bytes.size() < 20) return std::nullopt;
  // Any other first word is provisionally taken as byte-swapped; the next check refuses it if
  // swapping does not give the magic either.
  const bool swapped = word(bytes, 0, false) != kMagic;
  if (word(bytes, 0, swapped) != kMagic) return std::nullopt;
  const std::uint32_t count = word(bytes, 8, swapped);
  const std::uint32_t originals = word(bytes, 12, swapped);
  const std::uint32_t translations = word(bytes, 16, swapped);
  MessageCatalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto english = entry(bytes, originals, i, swapped);
    const auto translated = entry(bytes, translations, i, swapped);
    if (!english || !translated) return std::nullopt;
    // The empty original holds the catalogue's header, not a message. Of duplicate originals,
    // emplace keeps the first.
    if (!english->empty()) catalogue.translations_.emplace(*english, *translated);
  }
  return catalogue;
}

const char* MessageCatalogue::find(std::string_view english) const {
  const auto it = translations_.find(std::string(english));
  return it == translations_.end() ? nullptr : it->second.c_str();
}
