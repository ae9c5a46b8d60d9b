// [DeviceLanguage] locales and tags to the language names the game knows, and the desktop's
// environment in its order of precedence.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "text/device_language.h"

namespace {

TEST(DeviceLanguage, LocalesAndTagsMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Either separator and any letter case will do, and an encoding or @modifier changes nothing.
    // For Chinese a script outranks the region: zh_HK is traditional, but zh-Hans-HK is
    // simplified. A locale with no language of the game behind it, or no language at all, gives
    // English.
    const Case cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"pt_BR", "Portuguese"},
        {"pt-BR", "Portuguese"},
        {"de", "German"},
        {"en_GB.UTF-8", "English"},
        {"uk_UA.utf8", "Ukrainian"},
        {"FR_fr", "French"},
        {"zh_CN", "ChineseSimplified"},
        {"zh-SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh_MO", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"nb_NO", "Norwegian"},
        {"iw_IL", "Hebrew"},
        {"in-ID", "Indonesian"},
        {"ca_ES@valencia", "Catalan"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"hi_IN", "English"},
        {"-_.@", "English"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::languageOfLocale(c.locale), c.language) << c.locale;
}

// The result is the name in the list's own spelling, or "Unknown". A locale code such as "ru" is
// not a name here, and a known name inside a path does not count.
TEST(DeviceLanguage, NamesAreRecognisedIgnoringCase) {
    EXPECT_EQ(text::canonicalLanguageName("Russian"), "Russian");
    EXPECT_EQ(text::canonicalLanguageName("russian"), "Russian");
    EXPECT_EQ(text::canonicalLanguageName("CHINESETRADITIONAL"), "ChineseTraditional");
    EXPECT_EQ(text::canonicalLanguageName("Unknown"), "Unknown");
    EXPECT_EQ(text::canonicalLanguageName("Klingon"), "Unknown");
    EXPECT_EQ(text::canonicalLanguageName("ru"), "Unknown");
    EXPECT_EQ(text::canonicalLanguageName("../English"), "Unknown");
}

// Keeps the four locale variables of the process and puts them back in the destructor, so a test
// that ends early still leaves the environment as it found it.
class Environment {
public:
    Environment() {
        for (int i = 0; i < 4; ++i) {
            // The text is copied because a later setenv may invalidate getenv's pointer. An unset
            // variable leaves its slot without a value, which keeps it distinct from one set to an
            // empty text.
            if (const char* value = std::getenv(names[i])) saved[i] = value;
        }
    }
    ~Environment() {
        for (int i = 0; i < 4; ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    // Sets LANGUAGE, LC_ALL, LC_MESSAGES and LANG; nullptr unsets one.
    void use(const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) set(names[i], values[i]);
    }

private:
    static void set(const char* name, const char* value) {
        // The 1 lets setenv replace a value that is already there.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // The order must match the parameters of use(), which pairs values with names by index.
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[4];
};

TEST(DeviceLanguage, TheFirstLocaleVariableSetSpeaksForTheDesktop) {
    Environment environment;
    // Clearing all four first keeps the locale of the machine running the test out of the results.
    // Each later step sets a variable of higher rank and leaves the lower ones in place, so the
    // new answer can come only from the one just added.
    environment.use(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(text::desktopLanguage(), "English");
    environment.use(nullptr, nullptr, nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(text::desktopLanguage(), "Russian");
    environment.use(nullptr, nullptr, "de_DE.UTF-8", "ru_RU.UTF-8");
    EXPECT_EQ(text::desktopLanguage(), "German");
    environment.use(nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8");
    EXPECT_EQ(text::desktopLanguage(), "French");
    // LANGUAGE holds a list parted by colons; its first entry, pt_BR, decides, ahead of the French
    // LC_ALL.
    environment.use("pt_BR:pt:en", "fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8");
    EXPECT_EQ(text::desktopLanguage(), "Portuguese");
    // LC_ALL is then the first to speak, and its "C" means English, so the Russian LANG is not
    // reached.
    environment.use("", "C.UTF-8", nullptr, "ru_RU.UTF-8");  // an empty LANGUAGE says nothing
    EXPECT_EQ(text::desktopLanguage(), "English");
}

// The preference "Language" keeps these numbers: a name moved in the list would switch a saved
// choice to another language.
TEST(DeviceLanguage, NumbersEveryKnownLanguageForGood) {
    EXPECT_EQ(text::languageNumber("Afrikaans"), 1);
    EXPECT_EQ(text::languageNumber("Russian"), 31);
    EXPECT_EQ(text::languageNumber("ChineseTraditional"), 42);
    EXPECT_EQ(text::languageNumber("Unknown"), 0);
    EXPECT_EQ(text::languageNumber("russian"), 0) << "numbers are for the known spellings only";
    for (std::string_view name : text::knownLanguages()) {
        // "Unknown" shares its number, 0, with names that are not in the list; the loop below
        // covers it.
        if (name == "Unknown") continue;
        EXPECT_EQ(text::languageOfNumber(text::languageNumber(name)), name);
    }
    // The list's size is the first number past its end.
    for (int outside : {0, -1, static_cast<int>(text::knownLanguages().size()), 1000}) {
        EXPECT_EQ(text::languageOfNumber(outside), "Unknown") << outside;
    }
}

}  // namespace
