// The file sink on Windows: one file handle, appends at the end, positioned overwrites.
#include <windows.h>

#include <algorithm>

#include "base/long_path.h"
#include "base/path_text.h"
#include "base/win32_error_text.h"
#include "video/byte_sink.h"

namespace {

// WriteFile takes a 32-bit count; larger pieces go in parts of this size.
constexpr std::size_t kMaxWrite = std::size_t(1) << 30;

// Whether what was written to `file` reached the disk, or needed not: a character device such
// as NUL keeps nothing to flush and may refuse to (Wine says the access is denied). On
// failure the flush's error is the last one.
bool flushedOrDevice(HANDLE file) {
  if (FlushFileBuffers(file)) return true;
  const DWORD error = GetLastError();
  if (GetFileType(file) == FILE_TYPE_CHAR) return true;
  SetLastError(error);
  return false;
}

class FileSink final : public ByteSink {
 public:
  FileSink(HANDLE file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
  ~FileSink() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override;
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override;
  bool truncate(std::uint64_t size, std::string* err) override;
  std::uint64_t size() const override { return size_; }
  bool close(std::string* err) override;

 private:
  bool fail(std::string* err) const {
    *err = win32FileError(path_, GetLastError());
    return false;
  }
  bool seek(std::uint64_t offset, std::string* err);
  // Where the file pointer stands: after a failed write, how much of it went in.
  std::uint64_t position() const;
  bool writeAll(std::span<const std::uint8_t> bytes, std::string* err);

  HANDLE file_;
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
};

bool FileSink::seek(std::uint64_t offset, std::string* err) {
  LARGE_INTEGER to;
  to.QuadPart = LONGLONG(offset);
  return SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) || fail(err);
}

std::uint64_t FileSink::position() const {
  LARGE_INTEGER at{};
  return SetFilePointerEx(file_, LARGE_INTEGER{}, &at, FILE_CURRENT) ? std::uint64_t(at.QuadPart)
                                                                      : size_;
}

// Writes at the file pointer until every byte is written or the system refuses.
bool FileSink::writeAll(std::span<const std::uint8_t> bytes, std::string* err) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD count = DWORD(std::min(bytes.size(), kMaxWrite));
    if (!WriteFile(file_, bytes.data(), count, &written, nullptr)) return fail(err);
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return fail(err);
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

bool FileSink::append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) {
  if (file_ == INVALID_HANDLE_VALUE) {
    *err = pathText(path_) + ": the file is closed";
    return false;
  }
  for (auto piece : pieces) {
    const bool ok = writeAll(piece, err);
    size_ = ok ? size_ + piece.size() : position();
    if (!ok) return false;
  }
  return true;
}

bool FileSink::overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::string* err) {
  // Appends continue at the end, so the pointer goes back there afterwards.
  if (!seek(offset, err) || !writeAll(bytes, err)) return false;
  size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
  return seek(size_, err);
}

bool FileSink::truncate(std::uint64_t size, std::string* err) {
  if (!seek(size, err)) return false;
  if (!SetEndOfFile(file_)) return fail(err);
  size_ = size;
  return true;
}

// The data reaches the disk before the run reports a finished file.
bool FileSink::close(std::string* err) {
  if (file_ == INVALID_HANDLE_VALUE) return true;
  const HANDLE file = file_;
  file_ = INVALID_HANDLE_VALUE;
  const bool flushed = flushedOrDevice(file) || fail(err);
  const bool closed = CloseHandle(file) || fail(err);
  return flushed && closed;
}

}  // namespace

std::unique_ptr<ByteSink> createFileSink(const std::filesystem::path& path, std::string* err) {
  // Others may read the file while it grows (a player, a copy), but not write or delete it.
  const HANDLE file = CreateFileW(longPathForm(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *err = win32FileError(path, GetLastError());
    return nullptr;
  }
  return std::make_unique<FileSink>(file, path);
}
