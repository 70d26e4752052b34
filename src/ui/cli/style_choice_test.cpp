/*
 * Runs chooseStyle against a header of four columns, with styles parsed from TOML text, and checks
 * the column order, looks, overrides, warnings and refusals. The styles pass through parseStyle on
 * the way, so a change in the parser can fail these tests too. Columns are written as numbers from
 * 1, and column 1 holds the times, so a full list of gauges is 2, 3, 4.
 */
#include "ui/cli/style_choice.h"

#include <gtest/gtest.h>

namespace {

// A logger's file: its first column holds the rows' times.
const ChartHeader kFile = {{u"time", u"速度", u"心拍", u"回転"}, {0, 0, 40, 0},
                           {0, 60, 200, 120}, {0, 1, 0, 0}};
constexpr int kTimeColumn = 1;

// A style that does not parse fails the test with the parser's reason, but the function still
// returns, with `file` empty. An empty text is parsed as well, so `file` is set even for the cases
// that give no style.
StyleRequest requestOf(const std::string& toml, std::vector<std::string> gauges = {}) {
  std::string err;
  StyleRequest request;
  request.file = parseStyle(toml, "look.toml", &err);
  EXPECT_TRUE(request.file) << err;
  request.gauges = std::move(gauges);
  return request;
}

}  // namespace

// In the fourth case column 4 asks for place 2, column 2 has no order and gets place 2 as the
// second entry, and column 3 asks for place 1. Sorted, that is 3, then 4 and 2 in the order of
// their entries.
TEST(StyleChoice, EntriesComeFirstByOrderThenTheOtherColumnsInTheFilesOrder) {
  struct Case {
    std::string toml;
    std::vector<std::string> gauges;
    std::vector<int> columns;
  } const cases[] = {
      {"", {}, {2, 3, 4}},
      {"[[gauge]]\ncolumn = \"心拍\"\n", {}, {3, 2, 4}},
      {"[[gauge]]\ncolumn = 4\n[[gauge]]\ncolumn = \"速度\"\n", {}, {4, 2, 3}},
      // Without an order an entry takes its place among the entries: ties keep their order.
      {"[[gauge]]\ncolumn = 4\norder = 2\n[[gauge]]\ncolumn = 2\n[[gauge]]\ncolumn = 3\n"
       "order = 1\n",
       {}, {3, 4, 2}},
      {"[[gauge]]\ncolumn = 2\nshow = false\n", {}, {3, 4}},
      {"[[gauge]]\ncolumn = 2\nshow = false\n[[gauge]]\ncolumn = 4\n", {}, {4, 3}},
      // --gauges names exactly the columns and their order, whatever the style says.
      {"[[gauge]]\ncolumn = 2\nshow = false\n", {"2", "心拍"}, {2, 3}},
      {"", {"回転", "2"}, {4, 2}},
  };
  for (const Case& c : cases) {
    std::string err;
    const std::optional<ChosenStyle> chosen =
        chooseStyle(requestOf(c.toml, c.gauges), kFile, kTimeColumn, &err);
    ASSERT_TRUE(chosen) << c.toml << "\n" << err;
    EXPECT_EQ(chosen->choice.columns, c.columns) << c.toml;
    // Hiding a column, or naming a hidden one in --gauges, is no reason for a warning.
    EXPECT_TRUE(chosen->warnings.empty()) << c.toml;
  }
}

TEST(StyleChoice, LooksFollowTheGaugesAsDrawnAndColourWinsOverTheStyle) {
  // The keys before the first [[gauge]] are defaults for every gauge; the entry for column 4
  // covers both of them with its own.
  const std::string toml =
      "colour = \"#ff0000\"\nunit = \"x\"\n"
      "[[gauge]]\ncolumn = \"回転\"\ncolour = \"#00ff00\"\nunit = \"rpm\"\nlabel = \"Cadence\"\n"
      "max = 150\n";
  std::string err;
  std::optional<ChosenStyle> chosen = chooseStyle(requestOf(toml), kFile, kTimeColumn, &err);
  ASSERT_TRUE(chosen) << err;
  // The columns are drawn as 4, 2, 3, so looks[0] is the entry's and the other two are the
  // defaults.
  ASSERT_EQ(chosen->looks.size(), 3u);
  EXPECT_EQ(chosen->looks[0].colours.sector.colour, rgb(0, 255, 0));  // column 4
  EXPECT_EQ(chosen->looks[0].unit, u"rpm");
  EXPECT_EQ(chosen->looks[1].colours.sector.colour, rgb(255, 0, 0));  // column 2
  EXPECT_EQ(chosen->looks[1].unit, u"x");
  // This is the style's default red, not the green of the gauge drawn first.
  EXPECT_EQ(chosen->colours.sector.colour, rgb(255, 0, 0));
  // The label and the maximum belong to the header, not to the look, so they arrive as an
  // override. Columns without an entry get none.
  const HeaderOverride header{u"Cadence", std::nullopt, 150, std::nullopt};
  EXPECT_EQ(chosen->choice.overrides, (std::vector<std::pair<int, HeaderOverride>>{{4, header}}));

  // The same style with --colour: blue must replace the default red and also the green that column
  // 4 sets for itself.
  StyleRequest coloured = requestOf(toml);
  coloured.colour = Paint{rgb(0, 0, 255), 255};
  chosen = chooseStyle(coloured, kFile, kTimeColumn, &err);
  ASSERT_TRUE(chosen) << err;
  for (const GaugeLook& look : chosen->looks)
    EXPECT_EQ(look.colours.sector.colour, rgb(0, 0, 255));
  EXPECT_EQ(chosen->colours.sector.colour, rgb(0, 0, 255));

  // --colour alone: every gauge's colour, no look of its own, every column.
  chosen = chooseStyle({std::nullopt, {}, Paint{rgb(0, 0, 255), 255}}, kFile, kTimeColumn, &err);
  ASSERT_TRUE(chosen) << err;
  EXPECT_EQ(chosen->choice, GaugeChoice{});
  EXPECT_TRUE(chosen->looks.empty());
  EXPECT_EQ(chosen->colours.sector.colour, rgb(0, 0, 255));
}

TEST(StyleChoice, EntriesNamingNoGaugeOrOneNamedBeforeAreLeftOutWithAWarning) {
  const std::string toml =
      "[[gauge]]\ncolumn = \"HR\"\n"
      "[[gauge]]\ncolumn = 9\n"
      "[[gauge]]\ncolumn = \"time\"\n"
      "[[gauge]]\ncolumn = \"回転\"\n"
      "[[gauge]]\ncolumn = 4\ncolour = \"#ff0000\"\n";
  std::string err;
  const std::optional<ChosenStyle> chosen =
      chooseStyle(requestOf(toml), kFile, kTimeColumn, &err);
  ASSERT_TRUE(chosen) << err;
  // Only the first entry for column 4 is kept; 2 and 3 follow as columns no entry names.
  EXPECT_EQ(chosen->choice.columns, (std::vector<int>{4, 2, 3}));
  const std::string columns = "1 \"time\", 2 \"速度\", 3 \"心拍\", 4 \"回転\"";
  const std::vector<StyleWarning> warnings = {
      {1, "column = HR names no column of the data file, whose columns are " + columns +
              "; the entry is left out"},
      {3, "column = 9 names no column of the data file, whose columns are " + columns +
              "; the entry is left out"},
      {5, "column 1 (\"time\") holds the rows' times and is no gauge; the entry is left out"},
      {9, "column 4 (\"回転\") has its entry on line 7 already; this one is left out"}};
  EXPECT_EQ(chosen->warnings, warnings);
  EXPECT_EQ(chosen->looks[0], GaugeLook{});  // the first entry's look, not the second's
}

// The two cases of a column named twice differ in spelling: "2" with "2", and a label with its
// number. Both are caught, because the columns found are compared.
TEST(StyleChoice, GaugesNamingNoGaugeOrOneTwiceOrAStyleLeavingNoneAreUsageErrors) {
  struct Case {
    std::string toml;
    std::vector<std::string> gauges;
    const char* err;
  } const cases[] = {
      {"", {"速度", "HR"}, "--gauges HR names no column; the columns are 1 \"time\", 2 \"速度\""},
      {"", {"5"}, "--gauges 5 names no column"},
      {"", {"time"}, "--gauges time: column 1 (\"time\") holds the rows' times and is no gauge"},
      {"", {"2", "2"}, "--gauges 2: column 2 (\"速度\") is named twice"},
      {"", {"心拍", "3"}, "--gauges 3: column 3 (\"心拍\") is named twice"},
      {"[[gauge]]\ncolumn = 2\nshow = false\n[[gauge]]\ncolumn = 3\nshow = false\n"
       "[[gauge]]\ncolumn = 4\nshow = false\n",
       {}, "the style leaves out every column: there is no gauge to draw"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(chooseStyle(requestOf(c.toml, c.gauges), kFile, kTimeColumn, &err)) << c.toml;
    // Only the start is compared, as some expected texts stop before the end of the column list.
    EXPECT_TRUE(err.starts_with(c.err)) << err;
  }
}
