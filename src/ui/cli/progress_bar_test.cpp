#include "ui/cli/progress_bar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// What the bar printed, read back from the temporary file it drew on.
std::string drawn(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
  return text;
}

std::string lastDraw(const std::string& text) {
  const std::size_t start = text.rfind('\r');
  return start == std::string::npos ? text : text.substr(start + 1);
}

// A run that reaches `before`, then ends as the run does: at 100 % either way.
std::string barOfRun(int before, bool stopped, const std::string& label = {}) {
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  RunState state;
  {
    ProgressBar bar(state, ProgressBar::Show::Always, f, label);
    state.iProgress = before;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // a few draws at `before`
    if (stopped) state.bAbort = 1;
    state.iProgress = 100;
  }
  const std::string text = drawn(f);
  std::fclose(f);
  return text;
}

TEST(ProgressBar, EndsAtTheFullBarWhenTheRunFinishes) {
  const std::string text = barOfRun(37, false);
  EXPECT_NE(text.find(" 37%"), std::string::npos) << text;
  EXPECT_EQ(lastDraw(text), "[########################################] 100%\n");
}

TEST(ProgressBar, StaysWhereStopFoundIt) {
  const std::string text = barOfRun(37, true);
  EXPECT_EQ(text.find("100%"), std::string::npos) << text;
  EXPECT_EQ(lastDraw(text), "[##############..........................]  37%\n");
}

// Among several files, the bar names the one it stands for and its place among them.
TEST(ProgressBar, NamesTheFileBeforeTheBar) {
  const std::string text = barOfRun(37, false, "[2/3] 走行.csv");
  EXPECT_NE(text.find("\r[2/3] 走行.csv [##############......"), std::string::npos) << text;
  EXPECT_EQ(lastDraw(text), "[2/3] 走行.csv [########################################] 100%\n");
}

// What the front-end prints after finish() starts a line of its own: the bar's line is
// ended once, and no draw follows, whatever the run does after.
TEST(ProgressBar, FinishEndsTheLineOnceAndDrawsNoMore) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  RunState state;
  {
    ProgressBar bar(state, ProgressBar::Show::Always, f);
    state.iProgress = 100;
    bar.finish();
    std::fputs("words\n", f);
    state.iProgress = 50;
    bar.finish();
  }
  const std::string text = drawn(f);
  std::fclose(f);
  EXPECT_TRUE(text.ends_with("[########################################] 100%\nwords\n"))
      << text;
  EXPECT_EQ(text.find(" 50%"), std::string::npos) << text;
}

TEST(ProgressBar, DrawsNothingWhenNeverShown) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  RunState state;
  { ProgressBar bar(state, ProgressBar::Show::Never, f); }
  EXPECT_EQ(drawn(f), "");
  std::fclose(f);
}

}  // namespace
