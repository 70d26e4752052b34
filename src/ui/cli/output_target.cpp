/*
 * Derives an output's default name from the input's and decides whether an output may be written,
 * without creating or changing anything.
 */
#include "ui/cli/output_target.h"

#include "base/long_path.h"
#include "convert/input_file.h"
#include "ui/cli/stream_output.h"

namespace fs = std::filesystem;

fs::path defaultOutputPath(const fs::path& input, std::string_view extension) {
  fs::path output = input;
  return output.replace_extension(extension);
}

OutputCheck checkOutput(const fs::path& input, const fs::path& output, Overwrite overwrite,
                        OutputKind kind) {
  // Comes before the overwrite test, so that permission to replace files never extends to the
  // input.
  if (isSameFile(input, output)) return OutputCheck::IsInput;
  if (kind == OutputKind::Video && isStreamOutput(output)) return OutputCheck::IsStream;
  std::error_code ec;
  // Only a definite "not found" counts as absent; a status that cannot be read counts as present.
  const bool present =
      fs::symlink_status(longPathForm(output), ec).type() != fs::file_type::not_found;
  if (present && overwrite == Overwrite::Refuse) return OutputCheck::Exists;
  return OutputCheck::Writable;
}
