/*
 * Checks the extension warning's whole line, prefix and line break included, against a table of
 * formats and output names. The rows cover another container's extension, a name without one, dots
 * elsewhere in the path and capital letters; the last rows fit their format and expect an empty
 * string.
 */
#include "ui/cli/extension_warning.h"

#include <gtest/gtest.h>

namespace {

// Each warning names the format, its file's kind, the extension given and the one to use.
TEST(ExtensionWarning, NamesTheFormatTheExtensionAndTheOneToUse) {
  using F = VideoFormat;
  // Each expected warning has this middle part and ends in the extension to use, so new wording in
  // the warning has to be matched here.
  const std::string advice = "; players and editors go by the name: use ";
  // "ride.MOV" under utvideo shows that the warning quotes the extension in the case it was given,
  // while "ride.AVI" under avi shows that case does not matter for the fit.
  struct Case {
    VideoFormat format;
    const char* output;
    std::string warning;  // empty: the name fits
  } const cases[] = {
      {F::WebM, "out/ride.avi",
       "csv2avi: out/ride.avi: warning: --format webm writes WebM, but the name ends in .avi" +
           advice + ".webm\n"},
      {F::Avi, "ride.mov",
       "csv2avi: ride.mov: warning: --format avi writes AVI, but the name ends in .mov" +
           advice + ".avi\n"},
      {F::ProRes, "ride.2024.avi",
       "csv2avi: ride.2024.avi: warning: --format prores writes QuickTime, but the name ends "
       "in .avi" + advice + ".mov\n"},
      {F::UtVideo, "ride.MOV",
       "csv2avi: ride.MOV: warning: --format utvideo writes AVI, but the name ends in .MOV" +
           advice + ".avi\n"},
      {F::Png, "ride",
       "csv2avi: ride: warning: --format png writes QuickTime, but the name has no extension" +
           advice + ".mov\n"},
      {F::Qtrle, "rides.v2/ride",
       "csv2avi: rides.v2/ride: warning: --format qtrle writes QuickTime, but the name has no "
       "extension" + advice + ".mov\n"},
      {F::Avi, "ride.AVI", ""},
      {F::Qtrle, "ride.Mov", ""},
      {F::WebM, "rides.mov/ride.webm", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(extensionWarning(c.format, c.output), c.warning) << c.output;
}

}  // namespace
