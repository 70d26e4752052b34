#pragma once
#include <string>
#include <string_view>

// UTF-8 and UTF-16 text, converted at the edges of every layer: paths and toolkits speak
// UTF-8, the core's text is UTF-16. Historic names, kept from the unit "mylib", where they
// began (it still offers them): "wstring" means UTF-16 text, "string" UTF-8 bytes.

// UTF-8 bytes to UTF-16 text. Every malformed sequence becomes U+FFFD (one per maximal
// ill-formed subpart) and decoding goes on; it never fails.
std::u16string stringToWstring(std::string_view bytes);
// UTF-16 text to UTF-8 bytes; an unpaired surrogate becomes U+FFFD.
std::string wstringToString(std::u16string_view text);
