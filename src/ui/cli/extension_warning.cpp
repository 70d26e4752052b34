/*
 * Compares the output name's extension with the video format and, where they do not fit, words a
 * warning with the extension to use. A fitting name gives an empty string, so a caller can test
 * the result before it turns to the strict failure line.
 */
#include "ui/cli/extension_warning.h"

#include "base/path_text.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

std::string extensionWarning(VideoFormat format, const std::filesystem::path& output) {
  // The extension runs from the last dot of the file name, dot included: "ride.2024.avi" gives
  // ".avi", "rides.v2/ride" gives an empty one.
  const std::string extension = pathText(output.extension());
  if (extensionFits(format, extension)) return {};
  const std::string name(formatName(format)), container(containerName(format)),
      fitting(formatExtension(format));
  // The numbering differs between the two sentences: {3} is the extension to use in the first but
  // the one given in the second, so each list must keep its own order.
  const std::string text =
      extension.empty()
          ? fill(tr("--format {1} writes {2}, but the name has no extension; players and "
                    "editors go by the name: use {3}"),
                 {name, container, fitting})
          : fill(tr("--format {1} writes {2}, but the name ends in {3}; players and editors "
                    "go by the name: use {4}"),
                 {name, container, extension, fitting});
  return warningLine(pathText(output), text);
}

std::string extensionStrictError() {
  return errorLine(
      tr("the video's name does not fit its format; nothing written because of --strict"));
}
