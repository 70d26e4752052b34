/*
 * Mounts a size-limited tmpfs over a fresh temporary folder, keeping a failure as text instead of
 * throwing.
 */
#include "small_file_system.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

SmallFileSystem::SmallFileSystem(std::uint64_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                     options.c_str()) == 0;
  if (!mounted_)
    reason_ = "cannot mount a small file system on " + dir_.path().string() + ": " +
              std::strerror(errno);
}

SmallFileSystem::~SmallFileSystem() {
  // Runs before dir_ is destroyed and its folder removed; MNT_DETACH works even with files still
  // open.
  if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
}
