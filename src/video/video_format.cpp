#include "video/video_format.h"

#include <array>

namespace {

struct FormatNames {
  VideoFormat format;
  std::string_view name;
  std::string_view extension;
};

constexpr std::array<FormatNames, 6> kFormats{{
    {VideoFormat::Avi, "avi", ".avi"},
    {VideoFormat::ProRes, "prores", ".mov"},
    {VideoFormat::Qtrle, "qtrle", ".mov"},
    {VideoFormat::UtVideo, "utvideo", ".avi"},
    {VideoFormat::Png, "png", ".mov"},
    {VideoFormat::WebM, "webm", ".webm"},
}};

const FormatNames& namesOf(VideoFormat format) {
  for (const FormatNames& names : kFormats)
    if (names.format == format) return names;
  return kFormats[0];
}

}  // namespace

std::string_view formatName(VideoFormat format) { return namesOf(format).name; }

std::string_view formatExtension(VideoFormat format) { return namesOf(format).extension; }

std::optional<VideoFormat> formatNamed(std::string_view name) {
  for (const FormatNames& names : kFormats)
    if (names.name == name) return names.format;
  return std::nullopt;
}
