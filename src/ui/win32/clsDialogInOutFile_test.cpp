/*
 * Checks the dialog pair with fake dialog functions, handed in through FileDialogCalls, so that no
 * window opens. A test resets the shared script, sets in it what the user would choose, builds the
 * object and calls show() or showSave(). The fakes answer from the script through the record's
 * buffers and note there what the save dialog was given. The checks compare those notes and the
 * getters with the expected values; the first test only reads the filled records.
 */
#include "ui/win32/clsDialogInOutFile.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "ui/win32/dialog_texts.h"

namespace {

// What the fake dialogs do, played as the user would, and what they saw.
struct Script {
  BOOL openConfirmed = TRUE;
  const wchar_t* chosenPath = L"C:\\data\\ride.csv";
  const wchar_t* chosenName = L"ride.csv";
  BOOL saveConfirmed = TRUE;
  const wchar_t* savedPath = L"D:\\videos\\ride.avi";
  // What fakeError reports: 0 stands for a cancel, and fits() overwrites it when a path is too
  // long.
  DWORD error = 0;
  // Seen by the save dialog: the name it opened with, and its folder (null: none given).
  std::wstring proposed;
  // Borrowed from the record: it points into the dialog object's folder string, so read it while
  // that object lives.
  const wchar_t* initialDir = nullptr;
  bool saveShown = false;
  bool openShown = false;
};
// Global because the dialog calls are plain function pointers and carry no state. A test that
// shows a dialog assigns a fresh Script first, or it would inherit earlier answers.
Script script;

// As the real dialogs: a path longer than the record's buffer fails the dialog.
bool fits(LPOPENFILENAMEW record, const wchar_t* path) {
  // Strictly less, since the terminating zero needs a unit too: 32,767 units fit a buffer of
  // 32,768.
  if (wcslen(path) < record->nMaxFile) return true;
  script.error = FNERR_BUFFERTOOSMALL;
  return false;
}

BOOL WINAPI fakeOpen(LPOPENFILENAMEW record) {
  script.openShown = true;
  if (!script.openConfirmed || !fits(record, script.chosenPath)) return FALSE;
  wcscpy(record->lpstrFile, script.chosenPath);
  wcscpy(record->lpstrFileTitle, script.chosenName);
  return TRUE;
}

BOOL WINAPI fakeSave(LPOPENFILENAMEW record) {
  script.saveShown = true;
  // lpstrFile is both input and output, so the proposal has to be read before the chosen path
  // overwrites it.
  script.proposed = record->lpstrFile;
  script.initialDir = record->lpstrInitialDir;
  if (!script.saveConfirmed || !fits(record, script.savedPath)) return FALSE;
  wcscpy(record->lpstrFile, script.savedPath);
  return TRUE;
}

DWORD WINAPI fakeError() { return script.error; }

// The window program's texts, as its front-end hands them to the pair.
const DialogTexts kTexts = dialogTexts();

// The object cannot be copied, as its records point into its own buffers; returning the temporary
// directly builds it in the caller's variable. kTexts lives as long as the program, so the text
// pointers stay valid.
DialogInOutFile makeDialog(HWND owner = nullptr) {
  return DialogInOutFile(owner, kTexts.openTitle.c_str(), kTexts.openFilter.c_str(),
                         kTexts.saveTitle.c_str(), kTexts.saveFilter.c_str(),
                         kTexts.defaultExtension.c_str(), {fakeOpen, fakeSave, fakeError});
}

}  // namespace

TEST(DialogInOutFile, FillsBothDialogRecords) {
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  const DialogInOutFile dialog = makeDialog(owner);
  const OPENFILENAMEW& open = dialog.openRecord();
  const OPENFILENAMEW& save = dialog.saveRecord();
  for (const OPENFILENAMEW* r : {&open, &save}) {
    EXPECT_EQ(r->lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(r->hwndOwner, owner);
    EXPECT_EQ(r->nMaxFile, 32768u);  // a path of any length Windows takes
    EXPECT_EQ(r->nFilterIndex, 0u);
    EXPECT_EQ(r->lpstrInitialDir, nullptr);
    EXPECT_EQ(r->FlagsEx, 0u);
    EXPECT_EQ(r->lpstrFile[0], L'\0');
  }
  EXPECT_EQ(open.Flags, DWORD(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
  EXPECT_EQ(save.Flags, DWORD(OFN_OVERWRITEPROMPT));
  EXPECT_EQ(std::wstring(open.lpstrTitle), L"Merovaneソフト。(Tiktok Quenlit Selvarin)");
  EXPECT_EQ(std::wstring(save.lpstrTitle), L"出力動画ファイル");
  // Each filter: description, pattern, then the empty text that ends the list.
  EXPECT_EQ(std::wstring(open.lpstrFilter, 24), std::wstring(L"CSV Files {*.csv}\0*.csv\0", 24));
  // The description's 17 units and the pattern's 5, each with its zero, make 24, so the closing
  // zero is at index 24; the save filter's 9 and 5 put it at 16.
  EXPECT_EQ(open.lpstrFilter[24], L'\0');
  EXPECT_EQ(std::wstring(save.lpstrFilter, 16), std::wstring(L"AVI files\0*.avi\0", 16));
  EXPECT_EQ(save.lpstrFilter[16], L'\0');
  EXPECT_EQ(open.nMaxFileTitle, 260u);
  EXPECT_NE(open.lpstrFileTitle, nullptr);
  EXPECT_EQ(save.lpstrFileTitle, nullptr);
  EXPECT_EQ(open.lpstrDefExt, nullptr);
  EXPECT_EQ(std::wstring(save.lpstrDefExt), L"avi");
}

TEST(DialogInOutFile, ProposesTheInputNameUpToItsFirstDotWithTheVideoExtension) {
  // Everything from the first dot on is replaced, so ".csv" has an empty stem; a name without a
  // dot is proposed without an extension.
  const struct {
    const wchar_t* chosenName;
    const wchar_t* proposed;
  } cases[] = {
      {L"ride.csv", L"ride.avi"},
      {L"report.2024.csv", L"report.avi"},
      {L".csv", L".avi"},
      {L"data", L"data"},
      {L"走行記録.csv", L"走行記録.avi"},
  };
  for (const auto& c : cases) {
    script = Script{};
    // Only the name varies while the path stays ride.csv: the proposal is made from the title
    // buffer, not from the path.
    script.chosenName = c.chosenName;
    DialogInOutFile dialog = makeDialog();
    ASSERT_TRUE(dialog.show()) << c.chosenName;
    EXPECT_EQ(script.proposed, c.proposed) << c.chosenName;
    EXPECT_EQ(std::wstring(dialog.getReadFile()), script.chosenPath);
    EXPECT_EQ(std::wstring(dialog.getWriteFile()), script.savedPath);
  }
}

TEST(DialogInOutFile, ProposedNameIsCutToThePathBuffer) {
  script = Script{};
  // With its zero this fills the 260-unit title buffer exactly; having no dot, it is proposed
  // unchanged.
  const std::wstring longName = std::wstring(259, L'x');
  script.chosenName = longName.c_str();
  DialogInOutFile dialog = makeDialog();
  ASSERT_TRUE(dialog.show());
  EXPECT_EQ(script.proposed, longName);
}

// Paths past MAX_PATH, as the dialogs return them where long paths are enabled, arrive whole.
TEST(DialogInOutFile, ChosenPathsOfAnyLengthArriveWhole) {
  script = Script{};
  const std::wstring folder = L"C:\\" + std::wstring(200, L'a') + L"\\" + std::wstring(200, L'b');
  const std::wstring input = folder + L"\\ride.csv", output = folder + L"\\ride.avi";
  // The prefix takes 7 units, so the whole is 32,767 long, the most the path buffer holds beside
  // its zero.
  const std::wstring longest = L"\\\\?\\C:\\" + std::wstring(32767 - 7, L'c');
  for (const auto& [chosen, saved] : {std::pair{input, output}, std::pair{longest, longest}}) {
    script.chosenPath = chosen.c_str();
    script.savedPath = saved.c_str();
    DialogInOutFile dialog = makeDialog();
    ASSERT_TRUE(dialog.show());
    EXPECT_EQ(std::wstring(dialog.getReadFile()), chosen);
    EXPECT_EQ(std::wstring(dialog.getWriteFile()), saved);
  }
}

TEST(DialogInOutFile, ACancelOrAFailedDialogEndsTheChoice) {
  // The open rows leave saveConfirmed TRUE, so a save dialog not shown proves that show() returned
  // before reaching it.
  const struct {
    const char* what;
    BOOL openConfirmed;
    BOOL saveConfirmed;
    DWORD error;
    bool saveShown;
  } cases[] = {
      {"open cancelled", FALSE, TRUE, 0, false},
      {"open failed", FALSE, TRUE, FNERR_BUFFERTOOSMALL, false},
      {"save cancelled", TRUE, FALSE, 0, true},
      {"save failed", TRUE, FALSE, CDERR_MEMALLOCFAILURE, true},
  };
  for (const auto& c : cases) {
    script = Script{};
    script.openConfirmed = c.openConfirmed;
    script.saveConfirmed = c.saveConfirmed;
    script.error = c.error;
    DialogInOutFile dialog = makeDialog();
    EXPECT_FALSE(dialog.show()) << c.what;
    EXPECT_EQ(script.saveShown, c.saveShown) << c.what;
    EXPECT_EQ(dialog.getDialogError(), c.error) << c.what;
  }
}

// A file handed over: the save dialog alone, in the input's folder, proposing its name.
TEST(DialogInOutFile, SaveAloneOpensInTheInputsFolderWithTheProposedName) {
  // The dot in the folder d.e must not cut the name, the root keeps its backslash, a forward slash
  // also separates, and a bare name gives no folder.
  const struct {
    const wchar_t* input;
    const wchar_t* folder;  // null: none
    const wchar_t* proposed;
  } cases[] = {
      {L"C:\\data\\ride.2024.csv", L"C:\\data\\", L"ride.avi"},
      {L"C:\\走行.csv", L"C:\\", L"走行.avi"},
      {L"\\\\server\\share\\d.e\\laps", L"\\\\server\\share\\d.e\\", L"laps"},
      {L"Z:/tmp/a b/ride.csv", L"Z:/tmp/a b/", L"ride.avi"},
      {L"ride.csv", nullptr, L"ride.avi"},
  };
  for (const auto& c : cases) {
    script = Script{};
    DialogInOutFile dialog = makeDialog();
    ASSERT_TRUE(dialog.showSave(c.input));
    EXPECT_FALSE(script.openShown);
    EXPECT_EQ(script.proposed, c.proposed);
    if (c.folder)
      EXPECT_EQ(std::wstring(script.initialDir ? script.initialDir : L"(none)"), c.folder);
    else
      EXPECT_EQ(script.initialDir, nullptr);
    EXPECT_EQ(std::wstring(dialog.getWriteFile()), script.savedPath);
  }
}

// A folder longer than the dialog takes is not handed to it: it opens where it would.
TEST(DialogInOutFile, SaveAloneInAFolderPastThePathLimitOpensWithoutIt) {
  script = Script{};
  // The folder is 3 + 300 + 1 = 304 units, not below MAX_PATH (260), so it is dropped; the name is
  // split off all the same.
  const std::wstring input = L"C:\\" + std::wstring(300, L'd') + L"\\ride.csv";
  DialogInOutFile dialog = makeDialog();
  ASSERT_TRUE(dialog.showSave(input));
  EXPECT_EQ(script.initialDir, nullptr);
  EXPECT_EQ(script.proposed, L"ride.avi");
}

TEST(DialogInOutFile, SaveAloneCancelledOrFailedEndsTheChoice) {
  for (const DWORD error : {DWORD(0), DWORD(FNERR_BUFFERTOOSMALL)}) {
    script = Script{};
    script.saveConfirmed = FALSE;
    script.error = error;
    DialogInOutFile dialog = makeDialog();
    EXPECT_FALSE(dialog.showSave(L"C:\\data\\ride.csv"));
    EXPECT_TRUE(script.saveShown);
    EXPECT_EQ(dialog.getDialogError(), error);
  }
}
