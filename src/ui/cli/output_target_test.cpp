/*
 * Checks the default output names and the verdicts on writing over what is already there. The
 * second test sets up one input with several other names for it, plus unrelated, dangling and
 * missing targets, and asks about each with and without permission to replace.
 */
#include "ui/cli/output_target.h"

#include <gtest/gtest.h>

#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

// A leading dot starts a name, not an extension, so ".hidden" gains ".png"; dots in a folder's
// name are left alone.
TEST(OutputTarget, DefaultNameReplacesTheLastExtension) {
  struct Case {
    const char* input;
    const char* extension;
    const char* output;
  } const cases[] = {
      {"2024.05.01 ride.csv", ".avi", "2024.05.01 ride.avi"},
      {"data", ".avi", "data.avi"},
      {".hidden.csv", ".avi", ".hidden.avi"},
      {".hidden", ".png", ".hidden.png"},
      {"rides.v2/ride.csv", ".png", "rides.v2/ride.png"},
      {"ride.CSV", ".avi", "ride.avi"},
      {"データ.csv", ".avi", "データ.avi"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(defaultOutputPath(c.input, c.extension), fs::path(c.output)) << c.input;
}

TEST(OutputTarget, NeverLetsTheInputBeReplacedAndAnythingElseOnlyWhenAllowed) {
  TempDir dir;
  const fs::path input = dir / "in.csv";
  writeFile(input, "A\n0\n1\n0\n1\n");
  writeFile(dir / "other.avi", "x");
  fs::create_symlink(input, dir / "link.avi");
  // A hard link has no target to follow, so comparing resolved paths would miss it; only the
  // file's identity shows that it is the input.
  fs::create_hard_link(input, dir / "hard.avi");
  // Its target does not exist, so a check that followed the link would report nothing there.
  fs::create_symlink(dir / "nowhere.avi", dir / "dangling.avi");
  // Must exist for "sub/../in.csv" to resolve to the input.
  fs::create_directory(dir / "sub");
  struct Case {
    fs::path output;
    OutputCheck refused;  // without --force
    OutputCheck allowed;  // with --force
  } const cases[] = {
      {input, OutputCheck::IsInput, OutputCheck::IsInput},
      {dir / "sub" / ".." / "in.csv", OutputCheck::IsInput, OutputCheck::IsInput},
      {dir / "link.avi", OutputCheck::IsInput, OutputCheck::IsInput},
      {dir / "hard.avi", OutputCheck::IsInput, OutputCheck::IsInput},
      {dir / "other.avi", OutputCheck::Exists, OutputCheck::Writable},
      {dir / "dangling.avi", OutputCheck::Exists, OutputCheck::Writable},
      {dir / "new.avi", OutputCheck::Writable, OutputCheck::Writable},
      {dir / "no" / "folder.avi", OutputCheck::Writable, OutputCheck::Writable},
  };
  // A missing parent folder still gives Writable: checkOutput looks only for something in the way,
  // not for whether opening would succeed.
  for (const Case& c : cases) {
    EXPECT_EQ(checkOutput(input, c.output, Overwrite::Refuse), c.refused) << c.output;
    EXPECT_EQ(checkOutput(input, c.output, Overwrite::Allow), c.allowed) << c.output;
  }
}

}  // namespace
