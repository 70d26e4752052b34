#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the command line tells of an AVI's size before its first frame, so that a user learns
// that a disk is too small before it fills, not after.

// Bytes free for the file on the output's file system: what the system says is available,
// and what an existing file there takes, which writing the output frees. None when the
// system cannot tell.
std::optional<std::uint64_t> freeBytesFor(const std::filesystem::path& output);

// A size as people read a file's: "940 kB", "313.6 MB", "19.6 GB" (powers of 1000).
std::string sizeText(std::uint64_t bytes);

// The warning that the video of `needed` bytes will not fit in the `available` bytes of its
// disk, and the failure that follows it under --strict.
std::string noRoomWarning(const std::filesystem::path& output, std::uint64_t needed,
                          std::uint64_t available);
std::string noRoomStrictError();

// The note of a video at the footage's rate whose size passes 4 GB: empty when it does not.
std::string largeVideoNote(std::uint64_t needed);
