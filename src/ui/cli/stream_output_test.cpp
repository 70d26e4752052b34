#include "ui/cli/stream_output.h"

#include "ui/cli/output_target.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

// A socket bound to `path`, open while the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~BoundSocket() { ::close(fd_); }

 private:
  int fd_;
};

// A new terminal's two ends; the path names the end a program writes to.
class PseudoTerminal {
 public:
  PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
  }
  ~PseudoTerminal() { ::close(master_); }
  fs::path path() const { return ::ptsname(master_); }

 private:
  int master_;
};

TEST(StreamOutput, PipesSocketsAndTerminalsAreStreamsFilesAndDevicesThatSeekAreNot) {
  TempDir dir;
  writeFile(dir / "file.avi", "x");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "fifo-link.avi");
  const BoundSocket socket(dir / "socket");
  const PseudoTerminal terminal;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const fs::path pipeByNumber = "/proc/self/fd/" + std::to_string(pipeEnds[1]);

  struct Case {
    fs::path output;
    bool stream;
  } const cases[] = {
      {dir / "file.avi", false},
      {dir / "new.avi", false},
      {dir / "no" / "folder.avi", false},
      {dir / "folder", false},
      {"/dev/null", false},
      {dir / "fifo", true},
      {dir / "fifo-link.avi", true},
      {dir / "socket", true},
      {terminal.path(), true},
      {pipeByNumber, true},
  };
  for (const Case& c : cases) EXPECT_EQ(isStreamOutput(c.output), c.stream) << c.output;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

// A video goes back to its start, a PNG does not: a stream is refused for the video only,
// with or without --force; for a PNG it counts as any existing output.
TEST(StreamOutput, IsRefusedForAVideoWhateverForceSays) {
  TempDir dir;
  writeFile(dir / "in.csv", "A\n0\n1\n0\n1\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    OutputKind kind;
    Overwrite overwrite;
    OutputCheck check;
  } const cases[] = {
      {OutputKind::Video, Overwrite::Refuse, OutputCheck::IsStream},
      {OutputKind::Video, Overwrite::Allow, OutputCheck::IsStream},
      {OutputKind::Image, Overwrite::Refuse, OutputCheck::Exists},
      {OutputKind::Image, Overwrite::Allow, OutputCheck::Writable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkOutput(dir / "in.csv", dir / "fifo", c.overwrite, c.kind), c.check)
        << int(c.kind) << " " << int(c.overwrite);
  EXPECT_EQ(checkOutput(dir / "in.csv", "/dev/null", Overwrite::Allow), OutputCheck::Writable);
}

// Devices are known by their type, whatever their name; a file, a folder, a FIFO or nothing
// at all is none.
TEST(DeviceOutput, IsACharacterOrBlockDevice) {
  TempDir dir;
  writeFile(dir / "file.avi", "");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "null-link.avi");
  struct Case {
    fs::path output;
    bool device;
  } const cases[] = {
      {"/dev/null", true},        {"/dev/zero", true},         {dir / "null-link.avi", true},
      {dir / "file.avi", false},  {dir / "folder", false},     {dir / "fifo", false},
      {dir / "new.avi", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDeviceOutput(c.output), c.device) << c.output;
}

}  // namespace
