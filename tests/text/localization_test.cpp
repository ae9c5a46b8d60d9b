// [Localization] which table a device gets, the fallbacks for missing and broken tables, and one
// load per process.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "preferences/preference_keys.h"
#include "platform/app.h"
#include "support/test_app.h"
#include "text/device_language.h"
#include "text/localization.h"

namespace {

using Velmora::Localization;

// Broken tables in these tests use the same key "k", so this text appearing shows that the English
// table stood in.
const char* smallEnglish = "<?xml version=\"1.0\"?>\n<strings>\n  <string name=\"k\">English text</string>\n</strings>\n";

// Localization is static and outlives a test, while the app it is bound to belongs to the fixture.
// Each new app therefore follows a reset, and so does the end of each test.
class LocalizationTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the reset comes while the app
    // still exists.
    void TearDown() override { Localization::reset(); }

    // Binds the table to an app whose device speaks `language`, over `assets`.
    platform::App& start(const std::string& language, const std::string& assets = testing_support::assetsRoot()) {
        // The reset precedes the assignment to `app` below, which destroys the app of an earlier
        // call. For the same reason the returned reference holds only until the next start().
        Localization::reset();
        platform::AppConfig config = testing_support::testConfig();
        config.assetsRoot = assets;
        config.language = language;
        app = std::make_unique<platform::App>(config);
        // Capture begins before the binding, so that nothing logged from there on is missed.
        app->log().capture();
        Localization::bind(*app);
        return *app;
    }

    // An assets folder holding only the given tables (file name to text).
    static std::string assetsWith(const std::map<std::string, std::string>& tables) {
        // The directory starts empty, so a table left out of the map is truly missing, and an
        // empty map gives a folder with no tables at all.
        const std::string root = testing_support::makeTempDirectory("assets");
        std::filesystem::create_directories(root + "/Localization");
        for (const auto& [file, xml] : tables) std::ofstream(root + "/Localization/" + file, std::ios::binary) << xml;
        return root;
    }

    std::unique_ptr<platform::App> app;
};

TEST_F(LocalizationTest, ARussianDeviceReadsTheRussianTableOnce) {
    platform::App& a = start("Russian");
    EXPECT_EQ(Localization::DetectLanguage(), "Russian");
    EXPECT_EQ(Localization::GetString("youWin"), "Победа!");
    // The count is taken after detection and the first lookup. It must be the same after another
    // key and a repeated one, which shows that both are answered from the table already in memory.
    const int reads = a.resources().readCount();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Localization::GetString("newGame"), "Новая игра");
    EXPECT_EQ(Localization::GetString("youWin"), "Победа!");
    EXPECT_EQ(a.resources().readCount(), reads);
    EXPECT_TRUE(a.log().lines().empty());
}

// The player's choice (the preference "Language") outranks the device; a language named for the
// session (--lang, the page's ?lang=) outranks both; a choice the game has no name for is none.
TEST_F(LocalizationTest, TheChoiceOutranksTheDeviceAndTheSessionOutranksTheChoice) {
    struct Case {
        const char* device;
        bool given;
        int chosen;  // the preference's number; -1 leaves it unset
        const char* expected;
    };
    const int russian = text::languageNumber("Russian");
    const Case cases[] = {
        {"German", false, -1, "German"},
        {"German", false, russian, "Russian"},
        {"German", true, russian, "German"},
        {"German", false, 0, "German"},
        {"German", false, 9999, "German"},
        {"Klingon", false, russian, "Russian"},
    };
    // The app is built here and not by start(), because languageGiven and the preference have to
    // be in place before the binding.
    for (const Case& c : cases) {
        Localization::reset();
        platform::AppConfig config = testing_support::testConfig();
        config.language = c.device;
        config.languageGiven = c.given;
        app = std::make_unique<platform::App>(config);
        app->log().capture();
        // A chosen 0 is stored, unlike -1. It is the number of "Unknown", so like 9999 it names no
        // language and the German device decides.
        if (c.chosen >= 0) app->prefs().setInt(GameSettings::PreferenceKeys::Language, c.chosen);
        Localization::bind(*app);
        EXPECT_EQ(Localization::DetectLanguage(), c.expected) << c.device << " " << c.given << " " << c.chosen;
        // The text is dropped: the lookup is made so that a table is loaded before the shown
        // language is compared.
        Localization::GetString("youWin");
        EXPECT_EQ(Localization::ShownLanguage(), c.expected);
        EXPECT_EQ(app->textLanguage(), c.expected);
    }
}

TEST_F(LocalizationTest, ChoosingALanguageKeepsItAndLoadsItsTableAtOnce) {
    platform::App& a = start("English");
    EXPECT_EQ(Localization::GetString("youWin"), "You win!");
    // The English table is already loaded at this point, so the Russian text below proves that the
    // choice replaces it without a new binding.
    Localization::ChooseLanguage("Russian");
    EXPECT_EQ(a.prefs().getInt(GameSettings::PreferenceKeys::Language), text::languageNumber("Russian"));
    EXPECT_EQ(Localization::GetString("youWin"), "Победа!");
    EXPECT_EQ(Localization::OwnName("Russian"), "Русский");
    EXPECT_EQ(Localization::OwnName("Klingon"), "Klingon") << "no table: the English name";
    const std::vector<std::string> packaged = Localization::PackagedLanguages();
    EXPECT_NE(std::find(packaged.begin(), packaged.end(), "English"), packaged.end());
    EXPECT_EQ(std::find(packaged.begin(), packaged.end(), "Klingon"), packaged.end());
}

TEST_F(LocalizationTest, KeysAreMatchedExactlyAndAMissingOneReadsUnknownString) {
    platform::App& a = start("English");
    EXPECT_EQ(Localization::GetString("youWin"), "You win!");
    // This differs from the real key by one capital letter.
    EXPECT_EQ(Localization::GetString("YouWin"), "Unknown string");
    EXPECT_EQ(Localization::GetString("noSuchKey"), "Unknown string");
    EXPECT_EQ(Localization::GetString(""), "Unknown string");
    // A missing key is answered without a log line; the tests below show that a missing or broken
    // table does get one.
    EXPECT_TRUE(a.log().lines().empty());
}

TEST_F(LocalizationTest, ALanguageWithoutATableGetsEnglish) {
    struct Case {
        const char* language;
        // Detection and texts can differ. Thai is a known language without a table, so it is
        // detected as Thai yet reads English, while a name the game does not know is detected as
        // "Unknown".
        const char* detected;
        const char* logged;
    };
    const Case cases[] = {
        {"Thai", "Thai", "Localization/Thai.xml: no such table; English texts are used"},
        {"Klingon", "Unknown", "the device's language \"Klingon\" is not one the game knows; English texts are used"},
        // A name that is a path reaches no file: only known names become table paths.
        {"../Levels/d1", "Unknown", "is not one the game knows"},
        // Outside text reaches the terminal quoted: no escape sequence, no line of any length.
        {"\x1b[2J\r\a", "Unknown", "the device's language \"\\x1b[2J\\x0d\\x07\" is not one"},
        {"russian", "Russian", nullptr},
    };
    for (const Case& c : cases) {
        platform::App& a = start(c.language);
        EXPECT_EQ(Localization::DetectLanguage(), c.detected) << c.language;
        for (const std::string& line : a.log().lines()) EXPECT_LT(line.size(), 300u);
        // A null `logged` marks the one case that finds its table: "russian" is recognised in
        // spite of its small letter and reads Russian. The others read English.
        EXPECT_EQ(Localization::GetString("playText"), c.logged ? "Play" : "Играть") << c.language;
        if (c.logged) {
            // The log is counted after the lookup, so a line written on detection or on loading is
            // included. The assertion also guards the index on the next line.
            ASSERT_EQ(a.log().lines().size(), 1u) << c.language;
            EXPECT_NE(a.log().lines()[0].find(c.logged), std::string::npos) << a.log().lines()[0];
        } else {
            EXPECT_TRUE(a.log().lines().empty()) << c.language;
        }
    }
}

TEST_F(LocalizationTest, ABrokenLanguageTableFallsBackToEnglish) {
    platform::App& a = start("Russian", assetsWith({
        {"English.xml", smallEnglish},
        {"Russian.xml", "<strings>\n<s name=\"k\">один</s>\n<s name=\"k\">два</s>\n</strings>"},
    }));
    EXPECT_EQ(Localization::GetString("k"), "English text");
    EXPECT_EQ(Localization::DetectLanguage(), "Russian");  // the logos still follow the device
    ASSERT_EQ(a.log().lines().size(), 1u);
    EXPECT_EQ(a.log().lines()[0], "Localization/Russian.xml: the key \"k\" repeated on line 3; English texts are used");
}

TEST_F(LocalizationTest, ABrokenEnglishTableLeavesEveryKeyUnknownAndIsLoggedOnce) {
    struct Case {
        const char* language;
        std::map<std::string, std::string> tables;
        // The complete log, in order. With a Russian device both tables are tried, so the Russian
        // complaint comes first and the English one after it.
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"English", {}, {"Localization/English.xml: no such table; every text reads \"Unknown string\""}},
        {"English",
         {{"English.xml", "<strings>\n<string>x</string>\n</strings>"}},
         {"Localization/English.xml: an entry without \"name\" on line 2; every text reads \"Unknown string\""}},
        {"Russian",
         {{"Russian.xml", "<strings>\n<!-- later -->\n</strings>"}, {"English.xml", "<strings>"}},
         {"Localization/Russian.xml: a comment among the entries on line 2; English texts are used",
          "Localization/English.xml: not well-formed XML on line 1 (Start-end tags mismatch); "
          "every text reads \"Unknown string\""}},
    };
    for (const Case& c : cases) {
        platform::App& a = start(c.language, assetsWith(c.tables));
        EXPECT_EQ(Localization::GetString("k"), "Unknown string");
        // The failure has to be remembered as well as a success: the second lookup may neither
        // read a file again nor add a line to the log compared below.
        const int reads = a.resources().readCount();
        EXPECT_EQ(Localization::GetString("k"), "Unknown string");
        EXPECT_EQ(a.resources().readCount(), reads);
        EXPECT_EQ(a.log().lines(), c.logged);
    }
}

TEST_F(LocalizationTest, ALookupBeforeBindingLoadsNothingAndBindingLaterWorks) {
    // Starts from the unbound state, with no app to read files through.
    Localization::reset();
    EXPECT_EQ(Localization::GetString("youWin"), "Unknown string");
    EXPECT_EQ(Localization::DetectLanguage(), "Unknown");
    // The failed lookup above must leave nothing behind, or "youWin" would go on reading "Unknown
    // string" after the binding.
    start("English");
    EXPECT_EQ(Localization::GetString("youWin"), "You win!");
}

}  // namespace
