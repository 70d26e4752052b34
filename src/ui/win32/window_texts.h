#pragma once

// The fixed texts and names of the window program.
namespace window_text {
inline constexpr wchar_t kClassName[] = L"VANTRELO001";
inline constexpr wchar_t kTitle[] = L"Merovane @Quenlit";
inline constexpr wchar_t kConverting[] = L"現在変換中";
inline constexpr wchar_t kStop[] = L"停止";

inline constexpr wchar_t kOpenTitle[] = L"Merovaneソフト。(Tiktok Quenlit Selvarin)";
// A filter is pairs of description and pattern, each ended by a zero, the list by one more.
inline constexpr wchar_t kOpenFilter[] = L"CSV Files {*.csv}\0*.csv\0";
inline constexpr wchar_t kSaveTitle[] = L"出力動画ファイル";
inline constexpr wchar_t kSaveFilter[] = L"AVI files\0*.avi\0";
inline constexpr wchar_t kDefaultExtension[] = L"avi";

// When the window itself cannot be made, or a file dialog fails instead of being cancelled.
inline constexpr wchar_t kCannotStart[] = L"ウィンドウを作成できません。";
inline constexpr wchar_t kCannotChooseFile[] = L"ファイル選択画面を開けません。";
}  // namespace window_text
