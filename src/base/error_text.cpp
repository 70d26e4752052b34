#include "base/error_text.h"

#include <system_error>

#include "base/path_text.h"

// generic_category() speaks errno values and, unlike strerror, is safe from any thread.
std::string systemErrorText(int error) { return std::generic_category().message(error); }

std::string fileError(const std::filesystem::path& path, int error) {
  return pathText(path) + ": " + systemErrorText(error);
}
