/*
 * Tests the parser and the checker of include rules, first on a small rule text held here and then
 * on the project's own tree. The small cases hand a path and a source text straight to the
 * checker, so they need no files. The last test reads the real rules and the .cpp and .h files
 * below src, and compares the gathered violations with an empty list, so that a failure prints
 * them.
 */
#include "tests/include_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The raw string opens with a line break, so the parser has to accept an empty line as well as the
// '#' comment. What follows a layer's colon are the other layers it may include.
const char kRules[] = R"(
# a comment
layer base:
layer render: base
layer render/cairo: render base
layer ui/gtk: render base
header cairo: render/cairo
header windows.h: *-win32.cpp
)";

// Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value; after a
// parse error the test therefore goes on with whatever the rules then hold.
IncludeRules rulesOf(const std::string& text) {
  IncludeRules rules;
  std::string err;
  EXPECT_TRUE(parseIncludeRules(text, &rules, &err)) << err;
  return rules;
}

TEST(IncludeRules, TellsALayerAboveAndAHeaderOutsideItsPlace) {
  const IncludeRules rules = rulesOf(kRules);
  struct Case {
    const char* path;
    const char* text;
    bool allowed;
  };
  // Each text has one include, so an empty violation list answers for that include alone. For
  // example, render/a.cpp may not take render/cairo/c.h, since the rule for render names just
  // base.
  const Case cases[] = {
      {"render/a.cpp", "#include \"render/b.h\"\n", true},
      {"render/a.cpp", "#include \"base/b.h\"\n", true},
      {"base/a.cpp", "#include \"render/b.h\"\n", false},
      {"render/a.cpp", "#include \"ui/gtk/w.h\"\n", false},
      {"render/a.cpp", "#include \"render/cairo/c.h\"\n", false},  // a backend is its own layer
      {"render/cairo/c.cpp", "#include \"render/canvas.h\"\n", true},
      {"render/a.cpp", "#include \"nowhere/x.h\"\n", false},
      {"render/a.cpp", "  #  include <cairo.h>\n", false},
      {"render/cairo/c.cpp", "#include <cairo.h>\n", true},
      {"base/file-win32.cpp", "#include <windows.h>\n", true},
      {"base/file.cpp", "#include <windows.h>\n", false},
      {"base/file.cpp", "#include <vector>\n", true},
      {"render/a_test.cpp", "#include \"tests/fake.h\"\n", true},
      {"render/a.cpp", "#include \"tests/fake.h\"\n", false},
      {"video/a.cpp", "#include <vector>\n", false},  // no layer holds video/
  };
  for (const Case& c : cases)
    EXPECT_EQ(includeViolations(rules, c.path, c.text).empty(), c.allowed)
        << c.path << ": " << c.text;
}

TEST(IncludeRules, RefusesALineThatIsNoRule) {
  IncludeRules rules;
  std::string err;
  EXPECT_FALSE(parseIncludeRules("layer base\n", &rules, &err));
  // The error is the refused line itself, without its line break.
  EXPECT_EQ(err, "layer base");
  EXPECT_FALSE(parseIncludeRules("folder base:\n", &rules, &err));
}

std::string contentsOf(const fs::path& file) {
  // A file that cannot be opened gives an empty string, with no error from here.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every source file of the project against the rules it keeps in src/include_rules.txt.
TEST(IncludeRules, TheSourcesKeepTheirLayers) {
  const fs::path src = fs::path(CSV2AVI_SOURCE_DIR) / "src";
  IncludeRules rules;
  std::string err;
  ASSERT_TRUE(parseIncludeRules(contentsOf(src / "include_rules.txt"), &rules, &err)) << err;
  std::vector<std::string> violations;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& file = entry.path();
    // The walk yields directories too; they drop out here by their extension.
    if (file.extension() != ".cpp" && file.extension() != ".h") continue;
    ++files;
    // Layers are named from src downwards with forward slashes, so src/render/a.cpp must be passed
    // as "render/a.cpp".
    for (std::string& v : includeViolations(rules, file.lexically_relative(src).generic_string(),
                                            contentsOf(file)))
      violations.push_back(std::move(v));
  }
  EXPECT_GT(files, 100);  // the tree was found
  EXPECT_EQ(violations, std::vector<std::string>{});
}

}  // namespace
