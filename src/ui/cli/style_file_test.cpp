/*
 * Checks the style reader by giving it TOML text held in the tests and comparing the structures,
 * errors and warnings that come back. The helper puts one fixed path on the parse calls, so the
 * expected errors can begin with a known name. The values that are read are also laid over default
 * looks and layouts, which shows what a style changes and what it leaves. Tables of cases cover
 * refused values, doubtful but accepted ones, and colour texts; a last test goes through the file
 * system.
 */
#include "ui/cli/style_file.h"

#include <gtest/gtest.h>

namespace {

// Only a label for the messages: the text is handed over separately, so the expected errors start
// with "look.toml" without such a file being there.
const std::filesystem::path kPath = "look.toml";

std::optional<StyleFile> parsed(const std::string& text, std::string* err) {
  return parseStyle(text, kPath, err);
}

}  // namespace

TEST(StyleFile, ReadsTheDefaultsTheLayoutAndEachGauge) {
  const std::string text =
      "colour = \"#ff8000\"\n"
      "track = \"#00000040\"\n"
      "zones = [ { to = 120, colour = \"#2e7d32\" }, { from = 170.5, colour = \"#c62828\", "
      "text = true } ]\n"
      "unit = \"km/h\"\n"
      "scale = 1.5\n"
      "columns = 2\n"
      "margin = 10\n"
      "backdrop = 120\n"
      "[[gauge]]\n"
      "column = \"心拍数\"\n"
      "label = \"HR\"\n"
      "min = -40\n"
      "max = 200\n"
      "decimals = 0\n"
      "show = false\n"
      "order = 2\n"
      "[[gauge]]\n"
      "column = 3\n"
      "text = \"#00ff00\"\n"
      "outline = \"#0000ff\"\n"
      "unit = \"回/分\"\n"
      "zones = []\n";
  std::string err;
  const std::optional<StyleFile> style = parsed(text, &err);
  // ASSERT rather than EXPECT, because the lines below dereference the style; the reader's own
  // reason is printed if there is none.
  ASSERT_TRUE(style) << err;
  EXPECT_EQ(style->defaults.sector, (Paint{rgb(255, 128, 0), 255}));
  // The last two digits are the opacity: 0x40 is 64. The colour above has six digits and so comes
  // out fully opaque, at 255.
  EXPECT_EQ(style->defaults.track, (Paint{rgb(0, 0, 0), 64}));
  EXPECT_FALSE(style->defaults.text);
  // An end left out is nullopt, not 0 or some extreme number, so the first zone is open below and
  // the second open above.
  const std::vector<ValueZone> zones = {{std::nullopt, 120, {rgb(0x2e, 0x7d, 0x32), 255}, false},
                                        {170.5, std::nullopt, {rgb(0xc6, 0x28, 0x28), 255}, true}};
  EXPECT_EQ(style->defaults.zones, zones);
  EXPECT_EQ(style->defaults.unit, u"km/h");
  EXPECT_EQ(style->arrangement.over({}), (GaugeArrangement{1.5, 2, 10, 120}));
  ASSERT_EQ(style->gauges.size(), 2u);
  const StyleGauge& hr = style->gauges[0];
  EXPECT_EQ(hr.line, 9);
  EXPECT_EQ(hr.column, "心拍数");
  EXPECT_FALSE(hr.columnIsNumber);
  EXPECT_EQ(hr.header, (HeaderOverride{u"HR", -40, 200, 0}));
  EXPECT_FALSE(hr.show);
  EXPECT_EQ(hr.order, 2);
  const StyleGauge& third = style->gauges[1];
  // The integer is kept as its digits; only the flag tells column 3 from a column labelled "3".
  EXPECT_EQ(third.column, "3");
  EXPECT_TRUE(third.columnIsNumber);
  EXPECT_TRUE(third.show);
  EXPECT_FALSE(third.order);
  EXPECT_EQ(third.header, HeaderOverride{});
  // A gauge's keys lie over the defaults; what it leaves out keeps them.
  const GaugeLook look = third.look.over(style->defaults.over({}));
  // Three layers meet here: the built-in look, the file's defaults, then this entry. Sector and
  // track come from the defaults, text and outline from the entry.
  EXPECT_EQ(look.colours.sector, (Paint{rgb(255, 128, 0), 255}));
  EXPECT_EQ(look.colours.text, (Paint{rgb(0, 255, 0), 255}));
  EXPECT_EQ(look.colours.outline, (Paint{rgb(0, 0, 255), 255}));
  EXPECT_EQ(look.colours.track, (Paint{rgb(0, 0, 0), 64}));
  EXPECT_EQ(look.unit, u"回/分");
  // An empty list is a value of its own: `zones = []` removes the two default zones, whereas
  // leaving the key out would have kept them.
  EXPECT_TRUE(look.zones.empty());
  EXPECT_TRUE(style->warnings.empty());
}

TEST(StyleFile, AnEmptyFileChangesNothing) {
  std::string err;
  const std::optional<StyleFile> style = parsed("# nothing\n", &err);
  ASSERT_TRUE(style) << err;
  EXPECT_EQ(style->defaults.over({}), GaugeLook{});
  EXPECT_EQ(style->arrangement.over({}), GaugeArrangement{});
  EXPECT_TRUE(style->gauges.empty());
}

TEST(StyleFile, ValuesItCannotTakeAreErrorsNamingTheKeyAndItsPlace) {
  struct Case {
    std::string text;
    // The start of the message only, so a case can stop before the rest of the wording.
    const char* err;
  } const cases[] = {
      {"colour = \"#fff\"\ntext = \"#ffffff\"\n\n\n\nunit = \"x\"\nbroken = = 1\n",
       "look.toml:7:10: the style file is no TOML: "},
      {"colour = \"red\"\n", "look.toml:1: colour needs a colour such as \"#ff8000\""},
      {"\ntrack = \"#0000006\"\n", "look.toml:2: track needs a colour"},
      {"outline = 16777215\n", "look.toml:1: outline needs a colour"},
      {"text = \"#gg0000\"\n", "look.toml:1: text needs a colour"},
      {"unit = 5\n", "look.toml:1: unit needs a text in quotes"},
      {"scale = 9\n", "look.toml:1: scale needs a number from 0.25 to 8"},
      {"columns = 0\n", "look.toml:1: columns needs a whole number of gauges in a row, from 1"},
      {"margin = 2.5\n", "look.toml:1: margin needs a whole number of pixels from 0 to 10000"},
      {"backdrop = 256\n", "look.toml:1: backdrop needs an opacity from 0 (none) to 255"},
      {"zones = { to = 1 }\n", "look.toml:1: zones needs a list"},
      {"zones = [ { to = 120 } ]\n", "look.toml:1: a zone needs its colour"},
      {"zones = [ { from = \"a\", colour = \"#000000\" } ]\n", "look.toml:1: from needs a number"},
      {"zones = [ { to = nan, colour = \"#000000\" } ]\n", "look.toml:1: to needs a number"},
      {"zones = [ { text = 1, colour = \"#000000\" } ]\n", "look.toml:1: text needs true or false"},
      {"gauge = 3\n", "look.toml:1: gauge needs entries each under a line [[gauge]]"},
      {"[[gauge]]\nlabel = \"x\"\n", "look.toml:1: a [[gauge]] entry needs column"},
      {"[[gauge]]\ncolumn = 0\n", "look.toml:2: column needs a label in quotes or a column"},
      {"[[gauge]]\ncolumn = 1\nmin = 1.5\n", "look.toml:3: min needs a whole number from "
                                              "-2147483648 to 2147483647"},
      {"[[gauge]]\ncolumn = 1\nmax = 2147483648\n", "look.toml:3: max needs a whole number"},
      {"[[gauge]]\ncolumn = 1\ndecimals = -1\n", "look.toml:3: decimals needs a whole number "
                                                 "from 0 to 2147483647"},
      {"[[gauge]]\ncolumn = 1\nshow = \"no\"\n", "look.toml:3: show needs true or false"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(parsed(c.text, &err)) << c.text;
    EXPECT_TRUE(err.starts_with(c.err)) << c.text << "\n" << err;
  }
}

// A warning does not fail the reading: the style must still come back. The whole list is compared,
// so a missing, extra or reordered warning fails the case.
TEST(StyleFile, DoubtfulKeysAndOverlappingZonesAreWarnedAboutAtTheirLines) {
  struct Case {
    std::string text;
    // In the zones case, the second zone shares 100 up to 120 with the first. The third has no
    // ends and so overlaps both others, but gets a single warning, naming the earliest.
    std::vector<StyleWarning> warnings;
  } const cases[] = {
      {"colour = \"#ffffff\"\ncolor = \"#ff0000\"\n",
       {{2, "unknown key color; it is left out"}}},
      {"zones = [\n { to = 120, colour = \"#00ff00\" },\n { from = 100, colour = \"#ff0000\" },\n"
       " { colour = \"#0000ff\" },\n]\n",
       {{3, "this zone shares values with the zone on line 2; the first of them colours them"},
        {4, "this zone shares values with the zone on line 2; the first of them colours them"}}},
      // Each zone leaves out its end: these meet at 120 and share no value.
      {"zones = [ { to = 120, colour = \"#00ff00\" }, { from = 120, colour = \"#ff0000\" } ]\n",
       {}},
      {"zones = [ { to = 1, colour = \"#00ff00\", colur = \"#ff0000\" } ]\n",
       {{1, "unknown key colur in a zone; it is left out"}}},
      {"[[gauge]]\ncolumn = 1\nscale = 2\nwidth = 3\n",
       {{3, "scale lays out every gauge: write it before the first [[gauge]]; here it is left "
            "out"},
        {4, "unknown key width; it is left out"}}},
  };
  for (const Case& c : cases) {
    std::string err;
    const std::optional<StyleFile> style = parsed(c.text, &err);
    ASSERT_TRUE(style) << c.text << "\n" << err;
    EXPECT_EQ(style->warnings, c.warnings) << c.text;
  }
}

// Both letter cases are taken, and 0x80 gives an opacity of 128. Lengths on either side of the two
// allowed ones (five, seven and nine digits) are refused, as are a missing "#", a space among the
// digits and an empty text.
TEST(StyleFile, ColoursAreSixOrEightHexDigits) {
  struct Case {
    const char* text;
    std::optional<Paint> paint;
  } const cases[] = {
      {"#ff8000", Paint{rgb(255, 128, 0), 255}},
      {"#FF800080", Paint{rgb(255, 128, 0), 128}},
      {"#00000000", Paint{rgb(0, 0, 0), 0}},
      {"ff8000", std::nullopt},
      {"#ff800", std::nullopt},
      {"#ff80000", std::nullopt},
      {"#ff8000800", std::nullopt},
      {"#ff80 0", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(paintOf(c.text), c.paint) << c.text;
}

// The folder is missing too, so the file cannot exist. The path must appear in the message as it
// was given; what follows it is left unchecked.
TEST(StyleFile, AFileThatCannotBeReadIsAnErrorNamingIt) {
  std::string err;
  EXPECT_FALSE(readStyleFile("no such folder/look.toml", &err));
  EXPECT_TRUE(err.starts_with("cannot read the style file: no such folder/look.toml")) << err;
}
