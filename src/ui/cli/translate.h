#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// The command line's own texts in the user's language: written in English in the code,
// looked up in the message catalogue of the user's locale (Japanese is bundled).

// Takes the user's locale for messages and character type and finds the catalogue, beside
// the program (build tree) or in the installed share/locale. Numbers keep the C locale.
void initTranslation();

// The user's-language form of an English text; the text itself when there is none.
const char* tr(const char* english);

// `pattern` with {1}, {2}, ... replaced by the arguments in order, so that a translation can
// put them where its grammar wants them.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);
