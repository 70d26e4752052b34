/*
 * Answers questions about a format from one table, which keeps its name, extensions and container
 * in a single row. Lookups by format go through namesOf, and formatNamed scans the same rows by
 * name.
 */
#include "video/video_format.h"

#include <algorithm>
#include <array>

namespace {

struct FormatNames {
  VideoFormat format;
  std::string_view name;
  std::string_view extension;
  std::string_view container;
  std::string_view otherExtension;  // the container's other common one, if any
};

constexpr std::array<FormatNames, 6> kFormats{{
    {VideoFormat::Avi, "avi", ".avi", "AVI", ""},
    {VideoFormat::ProRes, "prores", ".mov", "QuickTime", ".qt"},
    {VideoFormat::Qtrle, "qtrle", ".mov", "QuickTime", ".qt"},
    {VideoFormat::UtVideo, "utvideo", ".avi", "AVI", ""},
    {VideoFormat::Png, "png", ".mov", "QuickTime", ".qt"},
    {VideoFormat::WebM, "webm", ".webm", "WebM", ".mkv"},
}};

const FormatNames& namesOf(VideoFormat format) {
  for (const FormatNames& names : kFormats)
    if (names.format == format) return names;
  // Each VideoFormat needs a row in kFormats, as a value without one is answered as Avi.
  return kFormats[0];
}

// Folds only A to Z, whatever the locale; strings of different lengths are unequal.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string_view formatName(VideoFormat format) { return namesOf(format).name; }

std::string_view formatExtension(VideoFormat format) { return namesOf(format).extension; }

std::string_view containerName(VideoFormat format) { return namesOf(format).container; }

// The match is exact, case included: "ProRes" gives nullopt.
std::optional<VideoFormat> formatNamed(std::string_view name) {
  for (const FormatNames& names : kFormats)
    if (names.name == name) return names.format;
  return std::nullopt;
}

bool extensionFits(VideoFormat format, std::string_view extension) {
  const FormatNames& names = namesOf(format);
  // Has to come before the comparisons, because a row without a second extension leaves that field
  // empty and would equal an empty argument.
  if (extension.empty()) return false;
  return sameIgnoringCase(extension, names.extension) ||
         sameIgnoringCase(extension, names.otherExtension);
}
