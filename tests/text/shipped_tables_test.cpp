// [ShippedTables] the packaged tables: each one reads cleanly and is named after a language the
// game knows, English holds every key the screens show, and no language misses a text.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_app.h"
#include "text/device_language.h"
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
    // The expectations in here run for each test that calls this function. They do not stop the
    // loop, so one run reports every faulty file.
    std::map<std::string, text::StringTable> tables;
    for (const auto& file : std::filesystem::directory_iterator(testing_support::assetsRoot() + "/Localization")) {
        const std::string name = file.path().filename().string();
        std::optional<std::string> xml =
            platform::readFileText(file.path().string(), platform::readCap::localisationTable);
        pugi::xml_document document;
        std::string error;
        // A file that could not be read is parsed as empty text, which has no root element, so it
        // fails the expectation below like a broken table.
        std::optional<text::StringTable> table = text::readStringTable(xml.value_or(""), document, error);
        EXPECT_TRUE(table) << name << ": " << error;
        EXPECT_EQ(file.path().extension(), ".xml") << name;
        const std::string language = file.path().stem().string();
        // canonicalLanguageName ignores case, so comparing its result with the input also demands
        // the exact spelling: "english.xml" would give "English" and fail.
        EXPECT_EQ(text::canonicalLanguageName(language), language) << name << " is not named after a language";
        // A table that failed to parse is kept as an empty one, so its language stays in the
        // comparison and is reported as lacking every English key.
        tables[language] = table.value_or(text::StringTable{});
    }
    return tables;
}

TEST(ShippedTables, EnglishHoldsEveryKeyTheScreensShow) {
    const std::map<std::string, text::StringTable> tables = shippedTables();
    // at("English") below throws for a missing table; the assertion ends the test with a plain
    // failure first.
    ASSERT_EQ(tables.count("English"), 1u);
    EXPECT_EQ(tables.count("Russian"), 1u);
    for (const char* key : keysTheGameShows) EXPECT_EQ(tables.at("English").count(key), 1u) << key;
}

// Checks both directions, so the key sets must be equal: English keys are looked up in each table,
// then each table's keys in English. English is also compared with itself, which catches an empty
// English text.
TEST(ShippedTables, EveryLanguageHasEveryEnglishTextAndNoOther) {
    const std::map<std::string, text::StringTable> tables = shippedTables();
    ASSERT_EQ(tables.count("English"), 1u);
    const text::StringTable& english = tables.at("English");
    for (const auto& [language, table] : tables) {
        for (const auto& [key, value] : english) {
            // A lookup by find lets a missing key be reported and the loop go on to the next one.
            const auto found = table.find(key);
            EXPECT_TRUE(found != table.end() && !found->second.empty()) << language << " lacks " << key;
        }
        for (const auto& entry : table) EXPECT_EQ(english.count(entry.first), 1u) << language << " has a stray " << entry.first;
    }
}

}  // namespace
