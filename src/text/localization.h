#pragma once
// The game's string table. Every text the player reads is looked up by key in the table of the
// player's language, the packaged "Localization/" + language name + ".xml", with
// "Localization/English.xml" as the fallback ("Chinese" alone reads the simplified table). The player's language is the one chosen in the main
// menu (kept in the preference "Language"), else the device's; a language given on the command
// line (or the page's ?lang=) outranks both for that session. The table is loaded at the first
// lookup and again when the player chooses, so a change of the device's language shows at the
// next start. A table that is missing
// or broken costs one log line naming the file and the fault; a broken English table leaves every
// key unknown and the game goes on. Language names come only from the list the game knows, so
// whatever the platform reports, a load never reaches outside "Localization/".
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "text/string_table.h"

namespace platform {
class App;
}

namespace Velmora {

class Localization {
public:
    // What a key that the table lacks reads as.
    static constexpr std::string_view unknownString = "Unknown string";

    // The loaded table: key to text.
    static inline text::StringTable CurrentLanguage;

    // Gives the table the app's resources, log and device language, and forgets any table loaded
    // before. Call once at start-up, before the first scene; lookups before it read "Unknown string".
    static void bind(platform::App& app);
    // The player's language as one of the English names the game knows: the choice of the
    // session or of the preferences, else the device's, "Unknown" when the platform cannot tell
    // (or names a language the game does not know). Asks on every call.
    static std::string DetectLanguage();
    // Keeps `language` (a known name) as the player's choice and loads its table at once.
    static void ChooseLanguage(std::string_view language);
    // The languages that have a table, in the order of the known names.
    static std::vector<std::string> PackagedLanguages();
    // What the table of `language` calls its language ("languageName": "Deutsch", "日本語"), for
    // the language list; the English name when the table lacks it or cannot be read.
    static std::string OwnName(const std::string& language);
    // The language whose table is in use ("English" when the player's has none); empty before
    // the first load.
    static const std::string& ShownLanguage() { return shownLanguage; }
    // Loads the table of the device's language, else the English one, replacing the table held before.
    static void LoadLanguage();
    // The text of the key, "Unknown string" when the table lacks it; loads the table on first use.
    static std::string GetString(std::string_view SearchString);
    // Back to a fresh process: no app, no table (tests only; the game never resets).
    static void reset();

private:
    // Reads one table file into CurrentLanguage; false with `error` set when it is missing or broken.
    static bool loadTable(const std::string& path, std::string& error);

    static inline pugi::xml_document LoadedLanguage;
    static inline bool LanguageLoaded = false;
    static inline std::string newbyLanguage;  // the text of the table file in use
    static inline std::string shownLanguage;
    static inline platform::App* boundApp = nullptr;
};

}  // namespace Velmora
