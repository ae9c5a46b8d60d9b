// [ShippedTables] the packaged tables: each one reads cleanly and is named after a language the
// game knows, English holds every key the screens show, no language misses a text, and each table
// is what a device of its locale reads.
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_app.h"
#include "text/device_language.h"
#include "text/localization.h"
#include "text/string_table.h"

namespace {

// Every key a screen of the game looks up.
const char* const keysTheGameShows[] = {
    "allpyramid",  "exitFromGame", "gameRules",     "rulesPart1",   "rulesPart2",   "likeApp",
    "rateAppPleaseText", "exitToMenu", "ifYouStopGameText", "youLoose", "wantPlayAgain", "youWin",
    "pyramidSolvedFor", "newGame",  "doubleSide",   "singleSide",   "bambooWoods",  "summerNignt",
    "loading",     "backText",     "playText",      "mapTitle",     "freePairsCaption", "blocksCaption",
    "shufflesCaption", "timeCaption", "soundOn",    "soundOff",     "help",         "quit",
    "yes",         "no",           "ok",            "next",         "toMap",        "rate",
    "later",       "solved",       "campaignWon",   "swipeHint",    "bestTime",     "newBestTime",
};

// Language name to table, for every file under assets/Localization.
std::map<std::string, text::StringTable> shippedTables() {
    // A std::map keeps the languages in name order, whatever order the directory is walked in, so
    // failures come out in the same order on every machine.
    std::map<std::string, text::StringTable> tables;
    for (const auto& file : std::filesystem::directory_iterator(testing_support::assetsRoot() + "/Localization")) {
        const std::string name = file.path().filename().string();
        // A file that can't be read leaves this empty, and value_or("") below then hands the
        // reader an empty text, so the loop still goes on to the remaining files.
        std::optional<std::string> xml =
            platform::readFileText(file.path().string(), platform::readCap::localisationTable);
        pugi::xml_document document;
        std::string error;
        std::optional<text::StringTable> table = text::readStringTable(xml.value_or(""), document, error);
        // These are EXPECT_ checks because ASSERT_ leaves its function with a bare return, which
        // can't compile in one that returns a map. A failure counts against whichever test called.
        EXPECT_TRUE(table) << name << ": " << error;
        EXPECT_EQ(file.path().extension(), ".xml") << name;
        const std::string language = file.path().stem().string();
        // The stem, "English" for English.xml, must come back unchanged; a name that maps to
        // anything else fails here.
        EXPECT_EQ(text::canonicalLanguageName(language), language) << name << " is not named after a language";
        // A table that failed to read is still entered, as an empty one, so its language stays in
        // the map and the tests below report its missing texts.
        tables[language] = table.value_or(text::StringTable{});
    }
    return tables;
}

TEST(ShippedTables, EnglishHoldsEveryKeyTheScreensShow) {
    const std::map<std::string, text::StringTable> tables = shippedTables();
    // This has to stop the test: at("English") below would throw if the table were missing.
    ASSERT_EQ(tables.count("English"), 1u);
    EXPECT_EQ(tables.count("Russian"), 1u);
    // Only the presence of the key is checked here. An empty English text is caught by the next
    // test, which also compares English with itself.
    for (const char* key : keysTheGameShows) EXPECT_EQ(tables.at("English").count(key), 1u) << key;
}

TEST(ShippedTables, EveryLanguageHasEveryEnglishTextAndNoOther) {
    const std::map<std::string, text::StringTable> tables = shippedTables();
    ASSERT_EQ(tables.count("English"), 1u);
    const text::StringTable& english = tables.at("English");
    for (const auto& [language, table] : tables) {
        for (const auto& [key, value] : english) {
            // The tables are const, so the lookup goes through find; a key that is there with an
            // empty text counts as missing too.
            const auto found = table.find(key);
            EXPECT_TRUE(found != table.end() && !found->second.empty()) << language << " lacks " << key;
        }
        // The opposite direction: together the two loops require each table to have exactly the
        // English set of keys.
        for (const auto& entry : table) EXPECT_EQ(english.count(entry.first), 1u) << language << " has a stray " << entry.first;
    }
}

// A locale of every table's language, as a desktop or a browser reports it, leads to that table.
TEST(ShippedTables, EveryTableIsWhatADeviceOfItsLocaleReads) {
    const std::map<std::string, text::StringTable> tables = shippedTables();
    // The spellings mix hyphens, underscores and encoding suffixes. For Chinese the script
    // outweighs the region: zh_HK reads the traditional table, but zh-Hans-HK the simplified one.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"ru_RU.UTF-8", "Russian"},
        {"uk-UA", "Ukrainian"},
        {"de_DE", "German"},
        {"fr-FR", "French"},
        {"es_ES", "Spanish"},
        {"it_IT", "Italian"},
        {"pt-BR", "Portuguese"},
        {"pl_PL", "Polish"},
        {"nl_NL", "Dutch"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},  // no script or region: the simplified characters
        {"zh-TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"ja-JP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"tr_TR", "Turkish"},
        {"cs-CZ", "Czech"},
        {"sv_SE", "Swedish"},
        {"in_ID", "Indonesian"},
        {"vi-VN", "Vietnamese"},
        {"el_GR.UTF-8", "Greek"},
    };
    std::set<std::string> reached;
    for (const auto& [locale, language] : cases) {
        const auto table = tables.find(language);
        // Stops before an app is built, so table->second is never read from the end iterator and
        // no binding is left behind.
        ASSERT_NE(table, tables.end()) << "no table " << language;
        platform::AppConfig config = testing_support::testConfig();
        // The language must be set before the app is built from this config.
        config.language = std::string(text::languageOfLocale(locale));
        platform::App app(config);
        // Capturing starts before the bind, so lines logged by the bind or the lookup are there to
        // be checked.
        app.log().capture();
        Velmora::Localization::bind(app);
        EXPECT_EQ(Velmora::Localization::GetString("rulesPart2"), table->second.at("rulesPart2")) << locale;
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(app.log().lines().empty()) << locale << ": " << app.log().lines().front();
        // The app dies at the end of this pass, so the static Localization lets go of it first.
        Velmora::Localization::reset();
        reached.insert(language);
    }
    // The check in reverse: a new table without a row in cases fails here.
    for (const auto& entry : tables) EXPECT_EQ(reached.count(entry.first), 1u) << "no locale above reads " << entry.first;
}

}  // namespace
