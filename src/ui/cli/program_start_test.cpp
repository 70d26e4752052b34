/*
 * Runs a table of argument lists through programStart and compares the chosen mode and the files
 * handed to the window. The same words appear with and without an audience where that changes the
 * answer.
 */
#include "ui/cli/program_start.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

struct Case {
  Words args;
  Audience audience;
  bool window;
  // Stays empty for the command line even where file names were given: programStart then returns a
  // fresh result, dropping names already collected, as "a.csv" before "-o".
  Words inputs;  // for the window
};

// The window for no arguments or --window and file names, and for file names alone where
// nothing would hear the command line; the command line for everything else.
TEST(ProgramStart, WindowOrCommandLine) {
  const Audience present = Audience::Present, absent = Audience::Absent;
  // A lone "-" is a file name, being one character long. "--window=a.csv" is not the exact word
  // "--window", so it counts as another option and leads to the command line.
  const Case cases[] = {
      {{}, present, true, {}},
      {{}, absent, true, {}},
      {{"--window"}, present, true, {}},
      {{"--window", "a.csv", "走行 b.csv"}, present, true, {"a.csv", "走行 b.csv"}},
      {{"a.csv", "--window"}, present, true, {"a.csv"}},
      {{"--window", "--", "-odd.csv"}, present, true, {"-odd.csv"}},
      {{"--window", "-"}, present, true, {"-"}},
      {{"a.csv"}, present, false, {}},
      {{"a.csv", "b.csv"}, present, false, {}},
      {{"a.csv", "b.csv"}, absent, true, {"a.csv", "b.csv"}},
      {{"C:\\data\\ride.csv"}, absent, true, {"C:\\data\\ride.csv"}},
      {{"--window", "-q", "a.csv"}, present, false, {}},
      {{"--window", "a.csv", "-o", "b.avi"}, absent, false, {}},
      {{"a.csv", "-o", "b.avi"}, absent, false, {}},
      {{"--help"}, absent, false, {}},
      {{"--window=a.csv"}, present, false, {}},
  };
  for (const Case& c : cases) {
    const ProgramStart start = programStart(c.args, c.audience);
    // Spells out the arguments and audience, so that a failure names its case.
    std::string what;
    for (const std::string& word : c.args) what += word + " ";
    what += c.audience == present ? "(heard)" : "(unheard)";
    EXPECT_EQ(start.mode == ProgramStart::Mode::Window, c.window) << what;
    Words inputs;
    for (const std::filesystem::path& p : start.inputs) inputs.push_back(p.string());
    EXPECT_EQ(inputs, c.inputs) << what;
  }
}

}  // namespace
