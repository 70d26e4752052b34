#include "ui/window/files_in_turn.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "base/utf16_text.h"
#include "convert/csv2avi.h"
#include "tests/dim_surface.h"
#include "tests/scripted_front_end.h"
#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

// Plays the user at the window's dialogs: leaves the save dialog of the inputs named in
// `leaveSaveOf`, else saves beside the input as "NAME.avi"; remembers which dialogs it showed
// (for the save dialog the input's name) and every outcome told.
class DialogUser : public WindowFrontEnd {
 public:
  std::vector<std::string> shown;  // "both", or "save NAME"
  bool relativeInput = false;  // a save dialog was shown for an input without its full path
  std::vector<std::string> leaveSaveOf;
  std::vector<RunOutcome> reported;

  void report(const RunOutcome& outcome) override { reported.push_back(outcome); }

 protected:
  bool chooseBoth(fs::path& input, fs::path& output) override {
    shown.push_back("both");
    input = "chosen.csv";
    output = "chosen.avi";
    return true;
  }
  bool chooseOutput(const fs::path& input, fs::path& output) override {
    shown.push_back("save " + input.filename().string());
    if (!input.is_absolute()) relativeInput = true;
    for (const std::string& left : leaveSaveOf)
      if (input.filename() == left) return false;
    output = fs::path(input).replace_extension(".avi");
    return true;
  }
};

// A run that asks for its files, finds the state as a fresh run must, leaves progress and
// log behind, and ends as scripted for its input's name (finished when not named); "throw"
// throws.
struct ScriptedRuns {
  std::map<std::string, std::string> endOf;
  std::vector<std::string> converted;  // names of the inputs whose files were chosen
  std::vector<std::string> staleState;  // names of the inputs whose run found an earlier state

  RunOutcome operator()(FrontEnd& ui, RunState& state) {
    fs::path input, output;
    if (!ui.chooseFiles(input, output)) return RunOutcome::cancelled();
    const std::string name = input.filename().string();
    converted.push_back(name);
    if (state.iProgress != 0 || !state.copyLog().empty()) staleState.push_back(name);
    state.iProgress = 100;
    state.appendLog(u"log of " + stringToWstring(name));
    const std::string end = endOf.count(name) ? endOf[name] : "finished";
    if (end == "throw") throw std::runtime_error("broke on " + name);
    if (end == "stop") state.bAbort = 1;
    RunOutcome outcome = end == "stop"     ? RunOutcome::stopped()
                         : end == "fail"   ? RunOutcome::failed(Failure::OpenInput, name)
                                           : RunOutcome::finished();
    if (end == "stop after") state.bAbort = 1;  // Stop pressed once the run had finished
    if (outcome.kind != RunOutcome::Kind::Stopped) ui.report(outcome);
    return outcome;
  }
};

TEST(FilesInTurn, WithoutFilesOneRunAsksForBoth) {
  DialogUser ui;
  ScriptedRuns runs;
  RunState state;
  convertInTurn(ui, state, {}, std::ref(runs));
  EXPECT_EQ(ui.shown, std::vector<std::string>{"both"});
  EXPECT_EQ(runs.converted, std::vector<std::string>{"chosen.csv"});
}

// Which files are asked for and converted, for each way a run ends.
TEST(FilesInTurn, EachFileInTurnUntilStopOrALeftDialog) {
  using Names = std::vector<std::string>;
  const struct Case {
    const char* what;
    std::map<std::string, std::string> endOf;
    Names leaveSaveOf;
    Names saveShown;
    Names converted;
  } cases[] = {
      {"all finish", {}, {}, {"a.csv", "b.csv", "c.csv"}, {"a.csv", "b.csv", "c.csv"}},
      {"a failure goes on", {{"b.csv", "fail"}}, {}, {"a.csv", "b.csv", "c.csv"},
       {"a.csv", "b.csv", "c.csv"}},
      {"an exception goes on", {{"a.csv", "throw"}}, {}, {"a.csv", "b.csv", "c.csv"},
       {"a.csv", "b.csv", "c.csv"}},
      {"Stop ends all", {{"b.csv", "stop"}}, {}, {"a.csv", "b.csv"}, {"a.csv", "b.csv"}},
      {"Stop between files", {{"a.csv", "stop after"}}, {}, {"a.csv"}, {"a.csv"}},
      {"a left save dialog ends all", {}, {"b.csv"}, {"a.csv", "b.csv"}, {"a.csv"}},
  };
  for (const Case& c : cases) {
    DialogUser ui;
    ui.leaveSaveOf = c.leaveSaveOf;
    ScriptedRuns runs;
    runs.endOf = c.endOf;
    RunState state;
    convertInTurn(ui, state, {"a.csv", "b.csv", "c.csv"}, std::ref(runs));
    Names saveShown;
    for (const std::string& name : c.saveShown) saveShown.push_back("save " + name);
    EXPECT_EQ(ui.shown, saveShown) << c.what;
    EXPECT_EQ(runs.converted, c.converted) << c.what;
    EXPECT_TRUE(runs.staleState.empty()) << c.what << ": " << runs.staleState.front();
    // Named relative to where the program started, each is asked for by its full path, so
    // that its save dialog opens in its folder.
    EXPECT_FALSE(ui.relativeInput) << c.what;
  }
}

TEST(FilesInTurn, AnExceptionIsToldAndTheNextFileFollows) {
  DialogUser ui;
  ScriptedRuns runs;
  runs.endOf = {{"a.csv", "throw"}};
  RunState state;
  convertInTurn(ui, state, {"a.csv", "b.csv"}, std::ref(runs));
  EXPECT_EQ(ui.reported, (std::vector<RunOutcome>{
                             RunOutcome::failed(Failure::Unexpected, "broke on a.csv"),
                             RunOutcome::finished()}));
}

// With the real run (on the platform's surface, through the tests' factory): a file that
// cannot be opened is told, and the next one converts.
TEST(FilesInTurn, AFileThatCannotBeOpenedIsToldAndTheNextConverts) {
  TempDir dir;
  writeFile(dir / "ride.csv", "speed\r\n0\r\n100\r\n0\r\n10\r\n20\r\n");
  DialogUser ui;
  RunState state;
  convertInTurn(ui, state, {dir / "gone.csv", dir / "ride.csv"},
                [](FrontEnd& front, RunState& s) {
                  return csv2avi(front, s, dimSurface);
                });
  ASSERT_EQ(ui.reported.size(), 2u);
  EXPECT_EQ(ui.reported[0].failure, Failure::OpenInput);
  EXPECT_EQ(ui.reported[1].kind, RunOutcome::Kind::Finished);
  EXPECT_FALSE(fs::exists(dir / "gone.avi"));
  EXPECT_GT(fs::file_size(dir / "ride.avi"), 2 * 313600u);
  EXPECT_EQ(state.copyLog().find(u"speed"), 0u);
}

}  // namespace
