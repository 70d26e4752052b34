#pragma once
#include <optional>
#include <string_view>

#include "convert/run_outcome.h"

// The texts of the desktop window, its dialogs and its message boxes: one program on two
// toolkits (Win32, GTK), so one table. In UTF-16, as the core's text; each toolkit converts
// them where it hands them over (wide characters for Win32, UTF-8 for GTK).
namespace window_text {
inline constexpr std::u16string_view kClassName = u"VANTRELO001";  // Win32's window class
inline constexpr std::u16string_view kTitle = u"Merovane @Quenlit";
inline constexpr std::u16string_view kConverting = u"現在変換中";
inline constexpr std::u16string_view kStop = u"停止";

// A file dialog's one filter: what the user reads, and the pattern of the names it shows.
struct FileFilter {
  std::u16string_view name;
  std::u16string_view pattern;
};

inline constexpr std::u16string_view kOpenTitle = u"Merovaneソフト。(Tiktok Quenlit Selvarin)";
inline constexpr FileFilter kOpenFilter{u"CSV Files {*.csv}", u"*.csv"};
inline constexpr std::u16string_view kSaveTitle = u"出力動画ファイル";
inline constexpr FileFilter kSaveFilter{u"AVI files", u"*.avi"};
inline constexpr std::u16string_view kDefaultExtension = u"avi";  // without its dot

// A typed name of the open dialog that names no file, in the words of Windows' own dialog.
inline constexpr std::u16string_view kFileNotFound =
    u"ファイルが見つかりません。\nファイル名を確認して再実行してください。";
// When the window itself cannot be made, or a file dialog fails instead of being cancelled.
inline constexpr std::u16string_view kCannotStart = u"ウィンドウを作成できません。";
inline constexpr std::u16string_view kCannotChooseFile = u"ファイル選択画面を開けません。";

inline constexpr std::u16string_view kCaptionError = u"エラー";
}  // namespace window_text

// A message box: its text, and its caption in the title bar.
struct WindowMessage {
  std::u16string_view text;
  std::u16string_view caption;
  bool operator==(const WindowMessage&) const = default;
};

// The message box that tells how a conversion run ended, as the window has always worded it.
// None after Stop or a cancelled choice, and for a preview's failure, which the window never
// meets. The outcome's reason goes below the text.
std::optional<WindowMessage> runMessage(const RunOutcome& outcome);
