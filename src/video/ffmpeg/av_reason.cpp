/*
 * Turns FFmpeg error codes into readable reasons, adding what the library logged on the same
 * thread. The first AvLogCapture installs the log callback for the whole process, and each one
 * makes itself its thread's current capture, which logCallback fills and avReason reads. A capture
 * must therefore be alive both while the FFmpeg call runs and when avReason is called.
 */
#include "video/ffmpeg/av_reason.h"

#include <array>
#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace {

thread_local AvLogCapture* current = nullptr;

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Replaces FFmpeg's printing: a message is kept when a capture is listening on its thread and
// it reports an error; warnings and chatter go nowhere.
void logCallback(void* object, int level, const char* format, va_list args) {
  // FFmpeg's levels fall as severity rises, so fatal and panic messages pass too.
  if (!current || level > AV_LOG_ERROR) return;
  std::array<char, 1024> line{};
  int printPrefix = 0;
  va_list copy;
  va_copy(copy, args);
  av_log_format_line2(object, level, format, copy, line.data(), int(line.size()), &printPrefix);
  va_end(copy);
  current->add(trimmed(line.data()));
}

}  // namespace

AvLogCapture::AvLogCapture() : outer_(current) {
  static std::once_flag installed;
  std::call_once(installed, [] { av_log_set_callback(logCallback); });
  current = this;
}

// Hands the thread back to the enclosing capture, so nested captures must end in reverse order.
AvLogCapture::~AvLogCapture() { current = outer_; }

void AvLogCapture::add(const std::string& message) {
  if (message.empty()) return;
  if (!text_.empty()) text_ += "; ";
  text_ += message;
}

std::string avErrorText(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  if (av_strerror(code, text.data(), text.size()) < 0)
    return "error " + std::to_string(code);
  return text.data();
}

std::string avReason(const std::string& what, int code) {
  std::string reason = what + ": " + avErrorText(code);
  if (current && !current->text().empty()) reason += " (" + current->text() + ")";
  return reason;
}
