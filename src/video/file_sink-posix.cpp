// The file sink on POSIX systems: one descriptor, gathered writes, positioned overwrites.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "base/error_text.h"
#include "base/path_text.h"
#include "video/byte_sink.h"

namespace {

class FileSink final : public ByteSink {
 public:
  FileSink(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~FileSink() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) override;
  bool overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::string* err) override;
  bool truncate(std::uint64_t size, std::string* err) override;
  std::uint64_t size() const override { return size_; }
  bool close(std::string* err) override;

 private:
  bool writeSome(std::vector<iovec>& iov, std::size_t& first, std::string* err);
  void startWriteback();

  int fd_;
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  std::uint64_t writebackStarted_ = 0;  // bytes from the start handed to the disk so far
  std::vector<iovec> iov_;
};

// One writev of at most IOV_MAX pieces from `first` on; drops what was written from the front.
bool FileSink::writeSome(std::vector<iovec>& iov, std::size_t& first, std::string* err) {
  const int count = int(std::min<std::size_t>(iov.size() - first, IOV_MAX));
  const ssize_t written = ::writev(fd_, iov.data() + first, count);
  if (written < 0 && errno == EINTR) return true;
  if (written <= 0) {
    *err = fileError(path_, written < 0 ? errno : EIO);
    return false;
  }
  size_ += std::uint64_t(written);
  for (std::size_t left = std::size_t(written); first < iov.size() && left > 0;) {
    const std::size_t taken = std::min(left, iov[first].iov_len);
    iov[first].iov_base = static_cast<char*>(iov[first].iov_base) + taken;
    iov[first].iov_len -= taken;
    left -= taken;
    if (iov[first].iov_len == 0) ++first;
  }
  return true;
}

bool FileSink::append(std::span<const std::span<const std::uint8_t>> pieces, std::string* err) {
  if (fd_ < 0) {
    *err = pathText(path_) + ": the file is closed";
    return false;
  }
  iov_.clear();  // kept between frames, so a frame's write allocates nothing
  for (auto piece : pieces)
    if (!piece.empty())
      iov_.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
  std::size_t first = 0;
  while (first < iov_.size())
    if (!writeSome(iov_, first, err)) return false;
  startWriteback();
  return true;
}

// Hands what was appended to the disk every few megabytes, without waiting for it. Else the
// kernel keeps a whole video in memory and writes it out only at close, after all the frames
// were drawn, when it could have been written while they were. (Linux only; elsewhere the
// flush at close does it all.) A failure here is not the write's: the flush at close reports
// whatever could not be written.
void FileSink::startWriteback() {
  constexpr std::uint64_t kStep = std::uint64_t(8) << 20;
  if (size_ < writebackStarted_ + kStep) return;
#ifdef __linux__
  ::sync_file_range(fd_, off64_t(writebackStarted_), off64_t(size_ - writebackStarted_),
                    SYNC_FILE_RANGE_WRITE);
#endif
  writebackStarted_ = size_;
}

bool FileSink::overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::string* err) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = fileError(path_, n < 0 ? errno : EIO);
      return false;
    }
    done += std::size_t(n);
  }
  size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
  return true;
}

bool FileSink::truncate(std::uint64_t size, std::string* err) {
  while (::ftruncate(fd_, off_t(size)) != 0) {
    if (errno == EINTR) continue;
    *err = fileError(path_, errno);
    return false;
  }
  // Appends go to the descriptor's position, which a truncate does not move.
  if (::lseek(fd_, off_t(size), SEEK_SET) < 0) {
    *err = fileError(path_, errno);
    return false;
  }
  size_ = size;
  writebackStarted_ = std::min(writebackStarted_, size_);
  return true;
}

// The system's error when what was written cannot be flushed to the disk, else 0. A
// character device such as /dev/null keeps nothing to flush and refuses to sync (EINVAL on
// Linux, EROFS or ENOTSUP elsewhere): everything written went where it goes.
int syncFailure(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) return 0;
  const int error = errno;
  struct stat st;
  const bool device = ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
  const bool unsyncable = error == EINVAL || error == EROFS || error == ENOTSUP;
  return device && unsyncable ? 0 : error;
}

// The data reaches the disk before the run reports a finished file.
bool FileSink::close(std::string* err) {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  const int flushError = syncFailure(fd);
  // No retry on EINTR: the descriptor is released either way on Linux.
  const int closeError = ::close(fd) != 0 ? errno : 0;
  if (flushError || closeError) {
    *err = fileError(path_, flushError ? flushError : closeError);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ByteSink> createFileSink(const std::filesystem::path& path, std::string* err) {
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *err = fileError(path, errno);
    return nullptr;
  }
  return std::make_unique<FileSink>(fd, path);
}
