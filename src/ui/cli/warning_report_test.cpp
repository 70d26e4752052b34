#include "ui/cli/warning_report.h"

#include <gtest/gtest.h>


namespace {

struct QuoteCase {
  const char* name;
  std::u16string cell;
  std::string shown;  // the warning's words with the cell quoted
};

const std::u16string k40(40, u'7');

const QuoteCase kQuoteCases[] = {
    {"short cell whole", u"N/A", "no number in \"N/A\"; it reads as 0"},
    {"forty units whole", k40, "no number in \"" + std::string(40, '7') + "\"; it reads as 0"},
    {"longer cell by its start",
     k40 + std::u16string(1000, u'7'),
     "no number in \"" + std::string(40, '7') + "…\"; it reads as 0"},
    {"no half of a pair at the cut", std::u16string(39, u'x') + u"\U0001F600 tail",
     "no number in \"" + std::string(39, 'x') + "…\"; it reads as 0"},
};

// A field may hold megabytes; its warning quotes enough to find it, on one line.
TEST(WarningText, QuotesALongCellByItsStart) {
  for (const QuoteCase& c : kQuoteCases) {
    const ChartWarning w{.kind = ChartWarning::Kind::NoNumber, .row = 5, .column = 2,
                         .text = c.cell};
    EXPECT_EQ(warningText(w), c.shown) << c.name;
  }
}

}  // namespace
