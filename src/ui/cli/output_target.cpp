#include "ui/cli/output_target.h"

namespace fs = std::filesystem;

fs::path defaultOutputPath(const fs::path& input, std::string_view extension) {
  fs::path output = input;
  return output.replace_extension(extension);
}

OutputCheck checkOutput(const fs::path& input, const fs::path& output, Overwrite overwrite) {
  std::error_code ec;
  if (fs::equivalent(input, output, ec) && !ec) return OutputCheck::IsInput;
  const bool present = fs::symlink_status(output, ec).type() != fs::file_type::not_found;
  if (present && overwrite == Overwrite::Refuse) return OutputCheck::Exists;
  return OutputCheck::Writable;
}
