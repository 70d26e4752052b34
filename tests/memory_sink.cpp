/*
 * Keeps a written file as a byte vector and fails as a full disk does. Appends grow it up to the
 * capacity, while overwriting and truncating must stay within the bytes already there. The vector
 * is shared with the handles given out, so their holders see later writes too.
 */
#include "memory_sink.h"

MemorySink::MemorySink(std::uint64_t capacity)
    : bytes_(std::make_shared<std::vector<std::uint8_t>>()), capacity_(capacity) {}

bool MemorySink::append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) {
  for (auto piece : pieces) {
    const std::uint64_t room = capacity_ - bytes_->size();
    // With a capacity of 10 and 8 bytes held, a piece of 5 leaves 2 bytes behind and fails; pieces
    // before it stay written.
    const std::size_t fits = std::size_t(std::min<std::uint64_t>(room, piece.size()));
    bytes_->insert(bytes_->end(), piece.begin(), piece.begin() + fits);
    if (fits < piece.size()) {
      full_ = true;
      *err = "memory sink: no space left after " + std::to_string(bytes_->size()) + " bytes";
      return false;
    }
  }
  return true;
}

bool MemorySink::overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                           std::string* err) {
  if (offset + bytes.size() > bytes_->size()) {
    *err = "memory sink: overwrite past the end";
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), bytes_->begin() + std::ptrdiff_t(offset));
  return true;
}

bool MemorySink::truncate(std::uint64_t size, std::string* err) {
  if (size > bytes_->size()) {
    *err = "memory sink: truncate would grow the file";
    return false;
  }
  bytes_->resize(size);
  return true;
}

bool MemorySink::close(std::string*) {
  closed_ = true;
  return true;
}
