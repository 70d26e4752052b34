/*
 * Turns the outcome of a run into the message box to show, or into none. runMessage decides by the
 * kind of outcome and reads the failure code only for a failed run, where failureMessage picks the
 * text and caption. The messages hold views of string literals, so they own no text and stay valid
 * after the return.
 */
#include "ui/window/window_texts.h"

namespace {

constexpr std::u16string_view kCaptionOk = u"OK";
constexpr std::u16string_view kCaptionFinished = u"変換終了";

std::optional<WindowMessage> failureMessage(Failure failure) {
  const std::u16string_view error = window_text::kCaptionError;
  switch (failure) {
    case Failure::OpenInput:
      return WindowMessage{u"CSVファイルが開けません。", kCaptionOk};
    case Failure::OutputIsInput:
      return WindowMessage{u"入力ファイルと同じファイルには書き込めません。", error};
    case Failure::MakeFrame:
      return WindowMessage{u"フレーム画像を作成できません。", error};
    case Failure::CreateOutput:
      return WindowMessage{u"Fail file open.動画ファイルを書き込みできません。", error};
    case Failure::CreateStream:
      return WindowMessage{u"ファイルストリームを開くことが出来ません", error};
    case Failure::WriteHeader:
      return WindowMessage{u"ファイルヘッダー書き込み失敗", error};
    case Failure::WriteOutput:
      return WindowMessage{u"動画ファイルの書き込みに失敗しました。", error};
    case Failure::Unexpected:
      return WindowMessage{u"予期しないエラーで変換が中断しました。", error};
    // Neither shows a box. Naming them instead of using a default lets a compiler warn about a
    // Failure without a case.
    case Failure::NoSuchRow:
    case Failure::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<WindowMessage> runMessage(const RunOutcome& outcome) {
  switch (outcome.kind) {
    case RunOutcome::Kind::Finished:
      return WindowMessage{u"Tiktok @quenlit Selvarin を御覧ください。", kCaptionFinished};
    case RunOutcome::Kind::Failed:
      return failureMessage(outcome.failure);
    case RunOutcome::Kind::Stopped:
    case RunOutcome::Kind::Cancelled:
      break;
  }
  return std::nullopt;
}
