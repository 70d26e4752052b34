#include "ui/cli/translate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Translate, FillPutsEachArgumentWhereItsNumberStands) {
  struct Case {
    const char* pattern;
    std::vector<std::string_view> args;
    const char* filled;
  } const cases[] = {
      {"{1} has {2} data rows", {"a.csv", "3"}, "a.csv has 3 data rows"},
      {"{2} 行中 {1}", {"a", "b"}, "b 行中 a"},      // a translation may reorder
      {"{1} and {1}", {"x"}, "x and x"},
      {"{3} stays", {"x"}, "{3} stays"},                // no such argument: left as written
      {"{} {12} {x} {", {"x"}, "{} {12} {x} {"},       // not placeholders
      {"{1}", {"{2}"}, "{2}"},                          // an argument is not filled again
  };
  for (const Case& c : cases) {
    const std::string filled = c.args.size() == 1 ? fill(c.pattern, {c.args[0]})
                                                  : fill(c.pattern, {c.args[0], c.args[1]});
    EXPECT_EQ(filled, c.filled) << c.pattern;
  }
}

}  // namespace
