/*
 * Picks the conversion for a field's bytes; whatever is not Cp932 is decoded by stringToWstring.
 */
#include "input/text_encoding.h"

#include "input/mylib.h"

std::u16string decodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp932:
      return decodeCp932(bytes);
    case TextEncoding::Utf8:
      break;
  }
  return stringToWstring(bytes);
}
