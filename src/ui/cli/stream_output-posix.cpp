#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/cli/stream_output.h"

namespace {

// A character device is a stream unless it can go back: a terminal cannot, /dev/null can.
// It is opened without waiting for it and without becoming the controlling terminal.
bool isStreamDevice(const std::filesystem::path& device) {
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool stream = ::isatty(fd) || ::lseek(fd, 0, SEEK_CUR) < 0;
  ::close(fd);
  return stream;
}

}  // namespace

// A pipe or a socket is known by its type alone: it is never opened here, so that a FIFO
// without a reader cannot keep the program waiting.
bool isStreamOutput(const std::filesystem::path& output) {
  struct stat st;
  if (::stat(output.c_str(), &st) != 0) return false;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return true;
  return S_ISCHR(st.st_mode) && isStreamDevice(output);
}

bool isDeviceOutput(const std::filesystem::path& output) {
  struct stat st;
  return ::stat(output.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
}
