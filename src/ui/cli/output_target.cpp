/*
 * Works out which file each input is written to, and whether a given file may be written.
 * outputsOf turns the inputs and the -o path into one output per input, in the same order, and
 * gives up at the first clash. checkOutput judges one pair of input and output. The file system is
 * only asked here: nothing is created or changed.
 */
#include "ui/cli/output_target.h"

#include <map>

#include "base/long_path.h"
#include "base/path_text.h"
#include "convert/input_file.h"
#include "ui/cli/stream_output.h"
#include "ui/cli/translate.h"

namespace fs = std::filesystem;

fs::path defaultOutputPath(const fs::path& input, std::string_view extension) {
  fs::path output = input;
  return output.replace_extension(extension);
}

OutputCheck checkOutput(const fs::path& input, const fs::path& output, Overwrite overwrite,
                        OutputKind kind) {
  // This test comes before `overwrite` is looked at, so Overwrite::Allow cannot let the input be
  // replaced by its own output.
  if (isSameFile(input, output)) return OutputCheck::IsInput;
  if (kind == OutputKind::Video && isStreamOutput(output)) return OutputCheck::IsStream;
  std::error_code ec;
  // The link itself is looked at, not its target. A status that cannot be read has another type
  // than not_found, so it counts as present and is refused unless overwriting is allowed.
  const bool present =
      fs::symlink_status(longPathForm(output), ec).type() != fs::file_type::not_found;
  if (present && overwrite == Overwrite::Refuse) return OutputCheck::Exists;
  return OutputCheck::Writable;
}

bool namesFolder(const fs::path& output) {
  if (output.empty()) return false;
  if (!output.has_filename()) return true;  // "videos/", and "C:\\videos\\" on Windows
  std::error_code ec;
  return fs::is_directory(longPathForm(output), ec);
}

namespace {

// One spelling for every name of the same place, as far as the path's words tell; a file
// reached by two folders' links is not caught.
fs::path placeOf(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // From the folder /rides, "a.avi" and "x/../a.avi" both become /rides/a.avi. If no absolute path
  // can be had, the path is normalised as given.
  return (ec ? path : absolute).lexically_normal();
}

fs::path outputOf(const fs::path& input, const fs::path& output, std::string_view extension) {
  if (output.empty()) return defaultOutputPath(input, extension);
  if (!namesFolder(output)) return output;
  // Only the input's file name is kept: a/ride.csv and b/ride.csv both lead to videos/ride.avi, a
  // clash that outputsOf reports.
  return output / defaultOutputPath(input.filename(), extension);
}

}  // namespace

std::optional<std::vector<fs::path>> outputsOf(const std::vector<fs::path>& inputs,
                                               const fs::path& output,
                                               std::string_view extension, std::string* err) {
  if (inputs.size() > 1 && !output.empty() && !namesFolder(output)) {
    *err = fill(tr("-o names one file, {1}, for {2} input files; name a folder for them, such "
                   "as -o videos/"),
                {pathText(output), std::to_string(inputs.size())});
    return std::nullopt;
  }
  std::vector<fs::path> outputs;
  std::map<fs::path, const fs::path*> inputAt;  // the input written to each place
  for (const fs::path& input : inputs) {
    outputs.push_back(outputOf(input, output, extension));
    // emplace leaves a taken place as it was, so at->second still points to the earlier input for
    // the message. The pointers go into `inputs`, which does not change here.
    const auto [at, added] = inputAt.emplace(placeOf(outputs.back()), &input);
    if (added) continue;
    *err = fill(tr("{1} and {2} would both be written to {3}"),
                {pathText(*at->second), pathText(input), pathText(outputs.back())});
    return std::nullopt;
  }
  return outputs;
}
