/*
 * Fixed UTF-16 texts, mostly Japanese, for the failures and the end of a run, with short captions
 * beside them. Each is a view of a string literal, so it stays valid for the whole program and can
 * be passed on without copying or freeing.
 */
#pragma once
#include <string_view>

// The texts the run shows the user.
namespace message {
inline constexpr std::u16string_view kCannotOpenInput = u"CSVファイルが開けません。";
inline constexpr std::u16string_view kCannotOpenOutput =
    u"Fail file open.動画ファイルを書き込みできません。";
inline constexpr std::u16string_view kCannotCreateStream = u"ファイルストリームを開くことが出来ません";
inline constexpr std::u16string_view kCannotWriteHeader = u"ファイルヘッダー書き込み失敗";
inline constexpr std::u16string_view kCannotWriteVideo = u"動画ファイルの書き込みに失敗しました。";
inline constexpr std::u16string_view kOutputIsInput = u"入力ファイルと同じファイルには書き込めません。";
inline constexpr std::u16string_view kCannotMakeFrame = u"フレーム画像を作成できません。";
inline constexpr std::u16string_view kFinished = u"Tiktok @quenlit Selvarin を御覧ください。";

inline constexpr std::u16string_view kCaptionOk = u"OK";
inline constexpr std::u16string_view kCaptionError = u"エラー";
inline constexpr std::u16string_view kCaptionFinished = u"変換終了";
}  // namespace message
