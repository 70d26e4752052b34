#include "convert/input_file.h"

#include <cerrno>

#include "base/error_text.h"

namespace fs = std::filesystem;

bool openInputFile(const fs::path& path, std::ifstream* in, std::string* err) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    *err = fileError(path, EISDIR);
    return false;
  }
  errno = 0;
  in->open(path, std::ios::binary);
  if (in->fail()) {
    *err = fileError(path, errno ? errno : EIO);
    return false;
  }
  return true;
}

long long measureInput(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  const long long size = in.tellg();
  in.seekg(0, std::ios::beg);
  return size;
}

bool isSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}
