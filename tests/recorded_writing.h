#pragma once
// A writer's every write, kept, so that a test can rebuild the file as it stood after any one
// of them: as a crash would leave it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/memory_sink.h"
#include "video/avi_writer.h"

// Keeps every write the writer makes, so that the file can be rebuilt as it stood after
// any one of them.
class RecordingSink final : public ByteSink {
 public:
  struct Write {
    enum Kind { Append, Overwrite, Truncate } kind;
    std::uint64_t offset;  // Overwrite: where; Truncate: the new size
    std::vector<std::uint8_t> bytes;
  };

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override {
    Write w{Write::Append, size_, {}};
    for (auto p : pieces) w.bytes.insert(w.bytes.end(), p.begin(), p.end());
    size_ += w.bytes.size();
    writes_->push_back(std::move(w));
    return inner_.append(pieces, err);
  }
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override {
    writes_->push_back({Write::Overwrite, offset, {bytes.begin(), bytes.end()}});
    return inner_.overwrite(offset, bytes, err);
  }
  bool truncate(std::uint64_t size, std::string* err) override {
    writes_->push_back({Write::Truncate, size, {}});
    size_ = size;
    return inner_.truncate(size, err);
  }
  std::uint64_t size() const override { return size_; }
  bool close(std::string* err) override { return inner_.close(err); }

  std::shared_ptr<const std::vector<Write>> writes() const { return writes_; }

 private:
  MemorySink inner_;
  std::uint64_t size_ = 0;
  std::shared_ptr<std::vector<Write>> writes_ = std::make_shared<std::vector<Write>>();
};

using Writes = std::vector<RecordingSink::Write>;

// Applies one write, or, with `part` below 1, the first part of an append, as a process
// killed in the middle of it leaves the file.
void apply(const RecordingSink::Write& w, std::vector<std::uint8_t>& file, double part = 1);

struct Recorded {
  std::shared_ptr<const Writes> writes;
  std::vector<std::vector<std::uint8_t>> frames;  // in file order (bottom-up rows)
  std::vector<std::size_t> writesAfterFrame;      // writes made once frame i was accepted
};

// `frames` patterned frames of side × side pixels written by an AviWriter with `limits`, and
// closed.
Recorded recordWriting(int side, int frames, AviLimits limits);
