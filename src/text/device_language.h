#pragma once
// Which language the device speaks, as one of the English names the game knows ("Russian",
// "ChineseTraditional", "Unknown"). The desktop reads its locale from the environment; a browser
// hands over a BCP-47 tag ("pt-BR"); both go through the one mapping below.
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The known language name equal to `name` ignoring case ("russian" gives "Russian"), else "Unknown".
std::string_view canonicalLanguageName(std::string_view name);

// Every known language name, "Unknown" last. Names are only ever appended: a name's place in this
// list is its number in the preference "Language".
const std::vector<std::string_view>& knownLanguages();
// The number of a known language (1 and up), 0 for "Unknown" and any other name.
int languageNumber(std::string_view name);
// The known language of that number, "Unknown" for 0 and numbers out of range.
std::string_view languageOfNumber(int number);

// The language of a POSIX locale ("ru_RU.UTF-8", "sr_RS@latin") or a BCP-47 tag ("zh-Hant-TW");
// "English" for "C", "POSIX", an empty string and a language the game has no name for.
std::string_view languageOfLocale(std::string_view locale);

// The desktop's language, from the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set.
std::string desktopLanguage();

}  // namespace text
