#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "tests/memory_sink.h"
#include "video/byte_sink.h"

// A memory sink whose appends fail as a disk can: past a capacity (a full disk), or once, at
// the n-th append, after writing part of it (an I/O error); later appends work again.
// Overwrites and truncates always work, as they need no new space. Calls `afterAppend` with
// the number of appends so far after each successful one.
class FlakySink final : public ByteSink {
 public:
  struct Faults {
    std::uint64_t capacity = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t failingAppend = 0;  // counted from 1; 0 for none
    std::uint64_t bytesBeforeFailure = 0;  // of the failing append
  };

  explicit FlakySink(Faults faults);

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override;
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override {
    return memory_.overwrite(offset, bytes, err);
  }
  bool truncate(std::uint64_t size, std::string* err) override {
    return memory_.truncate(size, err);
  }
  std::uint64_t size() const override { return memory_.size(); }
  bool close(std::string* err) override { return memory_.close(err); }

  void setCapacity(std::uint64_t capacity) { memory_.setCapacity(capacity); }
  std::shared_ptr<const std::vector<std::uint8_t>> bytes() const { return memory_.bytes(); }
  std::function<void(std::uint64_t appends)> afterAppend;

 private:
  MemorySink memory_;
  Faults faults_;
  std::uint64_t appends_ = 0;
};
