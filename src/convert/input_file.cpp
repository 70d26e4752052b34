#include "convert/input_file.h"

#include <cerrno>

#include "base/error_text.h"
#include "base/long_path.h"
#include "base/path_text.h"

namespace fs = std::filesystem;

bool openInputFile(const fs::path& path, std::ifstream* in, std::string* err) {
  const fs::path systemPath = longPathForm(path);
  std::error_code ec;
  const fs::file_status status = fs::status(systemPath, ec);
  if (fs::is_directory(status)) {
    *err = fileError(path, EISDIR);
    return false;
  }
  // The run measures the file and reads its start twice (the byte order mark); a pipe or a
  // device allows neither, and opening a pipe would wait for a writer.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    *err = pathText(path) + ": not a file but a pipe or a device; save the data in a file";
    return false;
  }
  errno = 0;
  in->open(systemPath, std::ios::binary);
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
  return fs::equivalent(longPathForm(a), longPathForm(b), ec) && !ec;
}
