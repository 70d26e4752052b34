/*
 * Widens the text as it stands, decodes the reason from UTF-8 and joins them with a blank line.
 */
#include "ui/win32/message_body.h"

#include "base/utf16_text.h"
#include "ui/win32/wide_text.h"

std::wstring messageBody(std::u16string_view text, std::string_view reason) {
  std::wstring body = toWide(text);
  if (!reason.empty()) body += L"\n\n" + toWide(stringToWstring(reason));
  return body;
}
