#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// A compiled message catalogue (the .mo format msgfmt writes), read without gettext, for
// systems whose C library has none: English text in, the translation out.
class MessageCatalogue {
 public:
  // The catalogue in `bytes` (either byte order), or nothing when they are not a whole one.
  static std::optional<MessageCatalogue> parse(std::string_view bytes);

  // The translation of `english`, or null when the catalogue has none. The text stays valid
  // as long as the catalogue.
  const char* find(std::string_view english) const;

 private:
  std::unordered_map<std::string, std::string> translations_;
};
