/*
 * Pins the window's wording with two tables: one compares runMessage's text and caption for each
 * outcome listed, the other compares constants after their conversion from UTF-16. The expected
 * texts are written out here instead of taken from the constants, so a changed text fails until
 * its row is changed too.
 */
#include "ui/window/window_texts.h"

#include <gtest/gtest.h>

#include "base/utf16_text.h"

// Found by GoogleTest beside the type, in the global namespace.
void PrintTo(const WindowMessage& m, std::ostream* os) {
  *os << wstringToString(m.caption) << ": " << wstringToString(m.text);
}

namespace {

// Every way a run ends, and the message box the window has always shown for it.
TEST(WindowTexts, EachRunOutcomeHasTheWindowsMessageAndCaption) {
  // The details, such as "disk full", appear in no expected message: runMessage gives the fixed
  // text alone, so WriteHeader and WriteOutput with the same detail still differ.
  const struct Case {
    RunOutcome outcome;
    // nullopt expects no box at all; a message with empty texts would not compare equal to it.
    std::optional<WindowMessage> shown;
  } cases[] = {
      {RunOutcome::finished(),
       WindowMessage{u"Tiktok @quenlit Selvarin を御覧ください。", u"変換終了"}},
      {RunOutcome::failed(Failure::OpenInput, "in.csv: gone"),
       WindowMessage{u"CSVファイルが開けません。", u"OK"}},
      {RunOutcome::failed(Failure::OutputIsInput, "in.csv"),
       WindowMessage{u"入力ファイルと同じファイルには書き込めません。", u"エラー"}},
      {RunOutcome::failed(Failure::MakeFrame, "too wide"),
       WindowMessage{u"フレーム画像を作成できません。", u"エラー"}},
      {RunOutcome::failed(Failure::CreateOutput, "out.avi: denied"),
       WindowMessage{u"Fail file open.動画ファイルを書き込みできません。", u"エラー"}},
      {RunOutcome::failed(Failure::CreateStream, "no encoder"),
       WindowMessage{u"ファイルストリームを開くことが出来ません", u"エラー"}},
      {RunOutcome::failed(Failure::WriteHeader, "disk full"),
       WindowMessage{u"ファイルヘッダー書き込み失敗", u"エラー"}},
      {RunOutcome::failed(Failure::WriteOutput, "disk full"),
       WindowMessage{u"動画ファイルの書き込みに失敗しました。", u"エラー"}},
      {RunOutcome::failed(Failure::Unexpected, "std::bad_alloc"),
       WindowMessage{u"予期しないエラーで変換が中断しました。", u"エラー"}},
      {RunOutcome::stopped(), std::nullopt},
      {RunOutcome::cancelled(), std::nullopt},
      // A preview's failure: the window makes no preview.
      {RunOutcome::failed(Failure::NoSuchRow, "3 rows"), std::nullopt},
  };
  // A failed EXPECT_EQ does not end the loop, so the numbers of kind and failure tell which rows
  // went wrong.
  for (const Case& c : cases)
    EXPECT_EQ(runMessage(c.outcome), c.shown)
        << int(c.outcome.kind) << ", failure " << int(c.outcome.failure);
}

// GTK takes the texts as UTF-8: the same bytes the window has always shown.
TEST(WindowTexts, ReadAsUtf8TheyAreTheWindowsTexts) {
  const struct Case {
    std::u16string_view text;
    // Narrow literals take the compiler's execution character set, so these are UTF-8 bytes only
    // when that set is UTF-8.
    const char* utf8;
  } cases[] = {
      {window_text::kTitle, "Merovane @Quenlit"},
      {window_text::kConverting, "現在変換中"},
      {window_text::kStop, "停止"},
      {window_text::kSaveTitle, "出力動画ファイル"},
      {window_text::kOpenTitle, "Merovaneソフト。(Tiktok Quenlit Selvarin)"},
      {window_text::kOpenFilter.name, "CSV Files {*.csv}"},
      {window_text::kOpenFilter.pattern, "*.csv"},
      {window_text::kSaveFilter.name, "AVI files"},
      {window_text::kSaveFilter.pattern, "*.avi"},
      {window_text::kDefaultExtension, "avi"},
      {window_text::kFileNotFound,
       "ファイルが見つかりません。\nファイル名を確認して再実行してください。"},
      {window_text::kCaptionError, "エラー"},
  };
  for (const Case& c : cases) EXPECT_EQ(wstringToString(c.text), c.utf8) << c.utf8;
}

}  // namespace
