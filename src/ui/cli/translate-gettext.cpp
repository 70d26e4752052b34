// Message catalogues through GNU gettext, part of the C library on Linux.
#include <libintl.h>

#include <clocale>
#include <filesystem>

#include "ui/cli/translate.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDomain[] = "csv2avi";

// The catalogues sit in locale/ beside a program in the build tree and in ../share/locale
// beside an installed one, so that neither depends on where it was configured to go.
fs::path catalogueFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path here = program.parent_path();
  if (fs::is_directory(here / "locale", ec)) return here / "locale";
  return here.parent_path() / "share" / "locale";
}

}  // namespace

void initTranslation() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const fs::path folder = catalogueFolder();
  if (!folder.empty()) bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* tr(const char* english) { return dgettext(kDomain, english); }
