/*
 * Makes the path absolute without throwing when that lookup fails.
 */
#include "ui/cli/written_path.h"

#include <cstdio>

#include "base/path_text.h"

void printWrittenPath(const std::filesystem::path& output) {
  std::error_code ec;
  std::printf("%s\n", pathText(std::filesystem::absolute(output, ec)).c_str());
}
