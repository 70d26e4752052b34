#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "video/byte_sink.h"

// A sink that keeps the file in memory and can run out of room like a full disk: an append
// that would take the size past `capacity` writes what fits and fails. The bytes stay
// readable through a shared handle after the writer has taken the sink.
class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::uint64_t capacity = std::numeric_limits<std::uint64_t>::max());

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override;
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override;
  bool truncate(std::uint64_t size, std::string* err) override;
  std::uint64_t size() const override { return bytes_->size(); }
  bool close(std::string* err) override;

  // E.g. room made on the disk after a failed write.
  void setCapacity(std::uint64_t capacity) { capacity_ = capacity; }
  std::shared_ptr<const std::vector<std::uint8_t>> bytes() const { return bytes_; }
  bool closed() const { return closed_; }
  // Whether an append has run out of room.
  bool full() const { return full_; }

 private:
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  std::uint64_t capacity_;
  bool closed_ = false;
  bool full_ = false;
};
