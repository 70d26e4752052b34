/*
 * Lowers the process's file size limit on construction and puts it back on destruction.
 */
#include "file_size_limit.h"

#include <stdexcept>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (sigaction(SIGXFSZ, &ignore, &savedAction_) != 0 || getrlimit(RLIMIT_FSIZE, &saved_) != 0)
    throw std::runtime_error("cannot read the file size limit");
  // Only the soft limit changes; keeping the hard one lets the destructor raise it again.
  rlimit lower = saved_;
  lower.rlim_cur = rlim_t(bytes);
  if (setrlimit(RLIMIT_FSIZE, &lower) != 0) {
    // No destructor runs after a throwing constructor, so the signal is restored here.
    sigaction(SIGXFSZ, &savedAction_, nullptr);
    throw std::runtime_error("cannot lower the file size limit");
  }
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  sigaction(SIGXFSZ, &savedAction_, nullptr);
}
