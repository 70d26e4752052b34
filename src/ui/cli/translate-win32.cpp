// The command line's texts on Windows, whose C library has no gettext: the Japanese
// catalogue is compiled into the program as a resource and read by MessageCatalogue.
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ui/cli/message_catalogue.h"
#include "ui/cli/translate.h"

namespace {

std::optional<MessageCatalogue> japanese;

// The catalogue's bytes from the program's resources; empty when it has none.
std::string_view catalogueResource() {
  HRSRC found = FindResourceW(nullptr, L"CATALOGUE_JA", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(nullptr, found)};
}

// As on other systems, LC_ALL, LC_MESSAGES or LANG choose the language where one is set;
// otherwise the language of the user's Windows does.
bool userReadsJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::string(value).rfind("ja", 0) == 0;
  }
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

}  // namespace

void initTranslation() {
  if (userReadsJapanese()) japanese = MessageCatalogue::parse(catalogueResource());
}

const char* tr(const char* english) {
  const char* translated = japanese ? japanese->find(english) : nullptr;
  return translated ? translated : english;
}
