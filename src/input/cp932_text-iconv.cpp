// CP932 decoding through iconv, which glibc provides.
#include <iconv.h>

#include <cerrno>

#include "input/mylib.h"
#include "input/text_encoding.h"

namespace {

// One conversion descriptor per thread: iconv keeps state in it, and opening one per field
// would cost more than the conversion.
class Cp932ToUtf8 {
 public:
  Cp932ToUtf8() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~Cp932ToUtf8() {
    if (usable()) iconv_close(cd_);
  }
  Cp932ToUtf8(const Cp932ToUtf8&) = delete;
  Cp932ToUtf8& operator=(const Cp932ToUtf8&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `bytes`; a byte that starts no character becomes U+FFFD and is skipped.
  std::string convert(std::string_view bytes) {
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* o = buffer;
      std::size_t oLeft = sizeof buffer;
      const std::size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
      out.append(buffer, o);
      if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      out += "\xEF\xBF\xBD";  // EILSEQ or a character cut off at the end
      ++in;
      --inLeft;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::u16string decodeCp932(std::string_view bytes) {
  thread_local Cp932ToUtf8 converter;
  if (!converter.usable()) return std::u16string(bytes.size(), u'\xFFFD');
  return stringToWstring(converter.convert(bytes));
}
