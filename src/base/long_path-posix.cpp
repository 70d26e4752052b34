#include "base/long_path.h"

// POSIX systems have no path length limit below the file system's own.
std::filesystem::path longPathForm(const std::filesystem::path& path) { return path; }
