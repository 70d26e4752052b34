#pragma once
#include <string>
#include <string_view>

// The body of a message box: the message, and below it, on a paragraph of its own, the
// technical reason (UTF-8: the file and the system's words) when there is one.
std::wstring messageBody(std::u16string_view text, std::string_view reason);
