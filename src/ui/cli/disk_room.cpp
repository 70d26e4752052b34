/*
 * Measures how much room an output file can take and words the messages that compare it with a
 * video's size. The query reports failure as an empty optional, while the message functions take
 * plain byte counts, so a caller measures first and passes the numbers on. Sizes in the messages
 * go through one formatter.
 */
#include "ui/cli/disk_room.h"

#include <charconv>
#include <system_error>

#include "base/path_text.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kLargeVideo = 4'000'000'000;

// A number with one decimal, a point whatever the locale.
std::string oneDecimal(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

std::optional<std::uint64_t> freeBytesFor(const fs::path& output) {
  std::error_code ec;
  // A bare name such as "out.avi" has an empty parent path, which names no folder to ask about;
  // the current folder stands in for it.
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  const fs::space_info space = fs::space(folder, ec);
  // The standard library marks a value it cannot determine with the largest uintmax_t; taken as a
  // number it would pass for endless room and wrap around in the addition below.
  if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  std::uint64_t available = space.available;
  if (fs::is_regular_file(output, ec)) {
    const std::uintmax_t replaced = fs::file_size(output, ec);
    if (!ec) available += replaced;
  }
  return available;
}

std::string sizeText(std::uint64_t bytes) {
  if (bytes >= 1'000'000'000) return oneDecimal(double(bytes) / 1e9) + " GB";
  if (bytes >= 1'000'000) return oneDecimal(double(bytes) / 1e6) + " MB";
  // Rounds half up to whole kB: 499 bytes read as 0 kB, 500 as 1 kB.
  return std::to_string((bytes + 500) / 1000) + " kB";
}

std::string noRoomWarning(const fs::path& output, std::uint64_t needed,
                          std::uint64_t available) {
  return warningLine(pathText(output),
                     fill(tr("the video needs {1}, but its disk has {2} free; the conversion "
                             "will stop when the disk is full (--format qtrle makes a far "
                             "smaller file)"),
                          {sizeText(needed), sizeText(available)}));
}

std::string noRoomStrictError() {
  return errorLine(tr("the video does not fit on its disk; nothing written because of --strict"));
}

std::string largeVideoNote(std::uint64_t needed) {
  if (needed <= kLargeVideo) return {};
  return noteLine(fill(tr("the video will be {1} (--format qtrle makes a far smaller file)"),
                       {sizeText(needed)}));
}
