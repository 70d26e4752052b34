#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "temp_files.h"

// A file system of `bytes` mounted for a test (a tmpfs), so that a program writing into it
// meets a real full disk: ENOSPC from the kernel, as on a full drive. Mounting needs the
// right to (root, or a user namespace); where it is not given, mounted() is false and
// reason() says why, for the test to skip with. Unmounted when it goes.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::uint64_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string reason_;
};
