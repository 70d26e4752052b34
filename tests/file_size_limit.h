#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

// Lowers the largest file this process (and a program it starts) may write, as a full disk or
// a quota would: writes past it fail with EFBIG, with the SIGXFSZ that would otherwise end the
// process ignored. Restores the limit and the signal's disposition when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
};
