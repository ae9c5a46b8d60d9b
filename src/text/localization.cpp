/*
 * Picks a language, reads its string table and answers text lookups from it. All state is static
 * and shared, so bind must come first; the first GetString then runs LoadLanguage, which asks
 * DetectLanguage for a name and loadTable for the entries. ChooseLanguage repeats that load after
 * storing the choice, while OwnName and PackagedLanguages look at table files without touching the
 * table in use.
 */
#include "text/localization.h"

#include <optional>

#include "preferences/preference_keys.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/quoted.h"
#include "text/device_language.h"

namespace Velmora {

namespace {

const std::string englishTable = "Localization/English.xml";

// A device that says only "Chinese", with no script or region, reads the simplified characters
// most Chinese readers read.
std::string tableOf(const std::string& language) {
    return "Localization/" + (language == "Chinese" ? std::string("ChineseSimplified") : language) + ".xml";
}

}  // namespace

// The reset comes first because it also clears boundApp.
void Localization::bind(platform::App& app) {
    reset();
    boundApp = &app;
}

void Localization::reset() {
    CurrentLanguage.clear();
    LoadedLanguage.reset();
    LanguageLoaded = false;
    newbyLanguage.clear();
    shownLanguage.clear();
    boundApp = nullptr;
}

// A stored number of 0 or out of range maps to "Unknown" and falls through to the app's language;
// 11, for example, gives "English". When languageGiven() is true the stored choice is not read at
// all.
std::string Localization::DetectLanguage() {
    if (!boundApp) return "Unknown";
    if (!boundApp->languageGiven()) {
        const int chosen = boundApp->prefs().getInt(GameSettings::PreferenceKeys::Language);
        if (const std::string_view language = text::languageOfNumber(chosen); language != "Unknown") {
            return std::string(language);
        }
    }
    return std::string(text::canonicalLanguageName(boundApp->language()));
}

// A name without a number is stored as 0, which means no choice. If a language was given for the
// session, the choice is kept but the reload still uses the given one.
void Localization::ChooseLanguage(std::string_view language) {
    if (!boundApp) return;
    boundApp->prefs().setInt(GameSettings::PreferenceKeys::Language, text::languageNumber(language));
    LoadLanguage();
}

// Parses into a local document, so the loaded table and its buffers stay as they are.
std::string Localization::OwnName(const std::string& language) {
    if (!boundApp) return language;
    std::optional<std::string> resource = boundApp->resources().loadText(tableOf(language));
    pugi::xml_document document;
    std::string error;
    std::optional<text::StringTable> table = resource ? text::readStringTable(*resource, document, error) : std::nullopt;
    if (!table) return language;
    const auto found = table->find("languageName");
    return found != table->end() ? found->second : language;
}

std::vector<std::string> Localization::PackagedLanguages() {
    std::vector<std::string> packaged;
    if (!boundApp) return packaged;
    for (std::string_view language : text::knownLanguages()) {
        const std::string name(language);
        // The plain name is tried here, not tableOf, so "Chinese" is listed only if it has a file
        // of its own.
        if (boundApp->resources().locate("Localization/" + name, ".xml")) packaged.push_back(name);
    }
    return packaged;
}

// Needs a bound app. CurrentLanguage is replaced only after the whole table was read, so a failure
// leaves it as the caller had it.
bool Localization::loadTable(const std::string& path, std::string& error) {
    platform::ReadProblem problem;
    std::optional<std::string> resource = boundApp->resources().loadText(path, &problem);
    if (!resource) {
        error = problem.kind == platform::ReadProblem::Kind::missing ? "no such table" : problem.text;
        return false;
    }
    newbyLanguage = std::move(*resource);
    std::optional<text::StringTable> table = text::readStringTable(newbyLanguage, LoadedLanguage, error);
    if (!table) return false;
    CurrentLanguage = std::move(*table);
    return true;
}

// Empties the old table first, so if English fails too, lookups find nothing instead of stale
// texts. Without an app it returns before LanguageLoaded is set, and the next lookup tries again.
void Localization::LoadLanguage() {
    CurrentLanguage.clear();
    LoadedLanguage.reset();
    newbyLanguage.clear();
    if (!boundApp) return;
    platform::Log& log = boundApp->log();

    // Loaded or not, the table is settled for this process: a broken file is logged once, not at
    // every lookup.
    LanguageLoaded = true;
    const std::string language = DetectLanguage();
    std::string error;
    if (language == "Unknown") {
        log.write("the device's language " + platform::quoted(boundApp->language()) + " is not one the game knows; "
                  "English texts are used");
    } else if (language != "English") {
        const std::string path = tableOf(language);
        if (loadTable(path, error)) {
            shownLanguage = language;
            boundApp->setTextLanguage(language);
            return;
        }
        log.write(path + ": " + error + "; English texts are used");
    }
    // Reached for English itself, an unknown language or a failed table. English is reported as
    // shown even if its own table then fails to load.
    shownLanguage = "English";
    boundApp->setTextLanguage(shownLanguage);
    if (!loadTable(englishTable, error)) {
        log.write(englishTable + ": " + error + "; every text reads \"" + std::string(unknownString) + "\"");
    }
}

std::string Localization::GetString(std::string_view SearchString) {
    if (!LanguageLoaded) LoadLanguage();
    const auto found = CurrentLanguage.find(SearchString);
    return found != CurrentLanguage.end() ? found->second : std::string(unknownString);
}

}  // namespace Velmora
