#include "text/device_language.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace text {

namespace {

struct Language {
    // Both views point at string literals, so a name returned from the table stays valid for the
    // whole run.
    std::string_view name;
    std::string_view codes;  // ISO 639 codes, space-separated, old ones included ("iw", "in")
};

// Every language name the platform may report, with the codes that stand for it. "zh" is read
// apart: its script or region picks one of the three Chinese names. The order numbers the
// player's choice of language in the preferences: append new names before "Unknown", never
// reorder.
constexpr Language languages[] = {
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", ""},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he iw"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no nb nn"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "sh sr hr bs"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", ""},
    {"ChineseTraditional", ""},
    {"Unknown", ""},
};

// Handles ASCII only and ignores the C locale, unlike std::tolower, so a Turkish setting cannot
// change how "I" compares.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The words of `text` between any of the separators, empty words dropped.
std::vector<std::string_view> words(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) result.push_back(text.substr(start, end - start));
        // Steps over the separator and also ends the loop: after the last word end is text.size(),
        // so start passes it. "pt_BR" gives [0, 2) and then [3, 5).
        start = end + 1;
    }
    return result;
}

bool hasSubtag(const std::vector<std::string_view>& subtags, std::initializer_list<std::string_view> wanted) {
    for (std::string_view subtag : subtags) {
        for (std::string_view w : wanted) {
            if (equalIgnoringCase(subtag, w)) return true;
        }
    }
    return false;
}

// A script subtag says what the reader reads; only without one does the region decide
// ("zh-Hans-HK" is simplified, "zh-HK" traditional).
std::string_view chineseOf(const std::vector<std::string_view>& subtags) {
    if (hasSubtag(subtags, {"hant"})) return "ChineseTraditional";
    if (hasSubtag(subtags, {"hans"})) return "ChineseSimplified";
    if (hasSubtag(subtags, {"tw", "hk", "mo"})) return "ChineseTraditional";
    if (hasSubtag(subtags, {"cn", "sg"})) return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

std::string_view canonicalLanguageName(std::string_view name) {
    for (const Language& language : languages) {
        if (equalIgnoringCase(language.name, name)) return language.name;
    }
    return "Unknown";
}

const std::vector<std::string_view>& knownLanguages() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const Language& language : languages) all.push_back(language.name);
        return all;
    }();
    return names;
}

int languageNumber(std::string_view name) {
    const std::vector<std::string_view>& names = knownLanguages();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string_view languageOfNumber(int number) {
    const std::vector<std::string_view>& names = knownLanguages();
    if (number < 1 || number >= static_cast<int>(names.size())) return "Unknown";
    return names[static_cast<std::size_t>(number) - 1];
}

std::string_view languageOfLocale(std::string_view locale) {
    // "ll_CC.charset@modifier" and "ll-Script-CC" both start with the language code.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // POSIX locales separate with '_' and BCP-47 tags with '-', so both split. "sr_RS@latin" is
    // already cut to "sr_RS" and yields "sr" and "RS".
    const std::vector<std::string_view> subtags = words(locale, "_-");
    if (subtags.empty()) return "English";
    // Must be caught here, since the Chinese rows have empty codes and the loop below can never
    // match them.
    if (equalIgnoringCase(subtags.front(), "zh")) return chineseOf(subtags);
    for (const Language& language : languages) {
        // A row may list several codes: "nb" is found in "no nb nn" and gives "Norwegian".
        for (std::string_view code : words(language.codes, " ")) {
            if (equalIgnoringCase(code, subtags.front())) return language.name;
        }
    }
    return "English";
}

std::string desktopLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        // LANGUAGE is a list of preferences ("pt_BR:pt:en"); the first one speaks for the device.
        const std::vector<std::string_view> preferences = words(value, ":");
        // A variable that is set but empty, or holds only colons, yields no preference, and the
        // loop goes on to the next one.
        if (!preferences.empty()) return std::string(languageOfLocale(preferences.front()));
    }
    return "English";
}

}  // namespace text
