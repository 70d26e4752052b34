#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

// Where the AVI writer's bytes go. Abstract so that tests can write into memory and fail on
// purpose; the product writes into a file. Every call reports failure with a readable reason
// (the path and the system's error).
class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Appends the pieces, in order, at the end. On failure some of them may have been written.
  virtual bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) = 0;
  // Overwrites bytes that were appended earlier.
  virtual bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::string* err) = 0;
  // Cuts the end back to `size` bytes, e.g. to drop a frame that was written only in part.
  virtual bool truncate(std::uint64_t size, std::string* err) = 0;
  // Bytes appended so far (after a truncate: the new size).
  virtual std::uint64_t size() const = 0;
  // Flushes and releases; safe to call twice.
  virtual bool close(std::string* err) = 0;
};

// Creates or replaces the file. Null with a reason on failure.
std::unique_ptr<ByteSink> createFileSink(const std::filesystem::path& path, std::string* err);

// Makes the sink for a chosen output path: createFileSink in the product, memory in tests.
// Null with a reason on failure.
using ByteSinkFactory =
    std::function<std::unique_ptr<ByteSink>(const std::filesystem::path& path, std::string* err)>;
