#pragma once

// The fixed texts of the desktop window and its dialogs, in UTF-8 as GTK takes them. They are
// the Windows program's texts: one program, two toolkits.
namespace window_text {
inline constexpr char kTitle[] = "Merovane @Quenlit";
inline constexpr char kConverting[] = "現在変換中";
inline constexpr char kStop[] = "停止";

inline constexpr char kOpenTitle[] = "Merovaneソフト。(Tiktok Quenlit Selvarin)";
inline constexpr char kOpenFilterName[] = "CSV Files {*.csv}";
inline constexpr char kOpenFilterPattern[] = "*.csv";
inline constexpr char kSaveTitle[] = "出力動画ファイル";
inline constexpr char kSaveFilterName[] = "AVI files";
inline constexpr char kSaveFilterPattern[] = "*.avi";
inline constexpr char kDefaultExtension[] = "avi";
// A typed name of the open dialog that names no file, in the words of Windows' own dialog.
inline constexpr char kFileNotFound[] =
    "ファイルが見つかりません。\nファイル名を確認して再実行してください。";
}  // namespace window_text
