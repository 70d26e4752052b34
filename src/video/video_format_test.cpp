/*
 * Pins down which extensions extensionFits accepts, by a table of written-out cases and by passing
 * each named format's own extension back through the check.
 */
#include "video/video_format.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoFormat, AnExtensionFitsWhatPlayersTakeForTheFormatsFile) {
  using F = VideoFormat;
  // Near misses such as ".avi2" and "avi" show that the whole extension is compared, dot included.
  struct Case {
    VideoFormat format;
    const char* extension;
    bool fits;
  } const cases[] = {
      {F::Avi, ".avi", true},      {F::Avi, ".AVI", true},      {F::Avi, ".Avi", true},
      {F::Avi, ".mov", false},     {F::Avi, ".webm", false},    {F::Avi, "", false},
      {F::Avi, ".avi2", false},    {F::Avi, "avi", false},      {F::UtVideo, ".avi", true},
      {F::UtVideo, ".mov", false}, {F::ProRes, ".mov", true},   {F::ProRes, ".MOV", true},
      {F::ProRes, ".qt", true},    {F::ProRes, ".avi", false},  {F::ProRes, ".mp4", false},
      {F::Qtrle, ".mov", true},    {F::Qtrle, ".avi", false},   {F::Png, ".mov", true},
      {F::Png, ".png", false},     {F::WebM, ".webm", true},    {F::WebM, ".WebM", true},
      {F::WebM, ".mkv", true},     {F::WebM, ".avi", false},    {F::WebM, ".mov", false},
      {F::WebM, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(extensionFits(c.format, c.extension), c.fits)
        << formatName(c.format) << " named " << c.extension;
}

TEST(VideoFormat, EachFormatsOwnExtensionFitsIt) {
  // The names are written out here, so a renamed row fails at formatNamed, and a new format has to
  // be added by hand.
  for (const char* name : {"avi", "prores", "qtrle", "utvideo", "png", "webm"}) {
    const std::optional<VideoFormat> format = formatNamed(name);
    // ASSERT ends the test here, because the lines below dereference the optional.
    ASSERT_TRUE(format) << name;
    EXPECT_EQ(formatName(*format), name);
    EXPECT_TRUE(extensionFits(*format, formatExtension(*format))) << name;
  }
}

}  // namespace
