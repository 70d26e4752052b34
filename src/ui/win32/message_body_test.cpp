/*
 * Compares whole strings, so a line break left after a message without a reason fails, as does a
 * Japanese path decoded wrongly.
 */
#include "ui/win32/message_body.h"

#include <gtest/gtest.h>

TEST(MessageBody, ReasonStandsOnItsOwnParagraphBelowTheText) {
  EXPECT_EQ(messageBody(u"CSVファイルが開けません。", ""), L"CSVファイルが開けません。");
  EXPECT_EQ(messageBody(u"CSVファイルが開けません。",
                        "C:\\データ\\走行.csv: The system cannot find the file specified."),
            L"CSVファイルが開けません。\n\nC:\\データ\\走行.csv: The system cannot find the file "
            L"specified.");
}
