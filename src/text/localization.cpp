#include "text/localization.h"

#include <optional>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/quoted.h"
#include "text/device_language.h"

namespace Velmora {

namespace {

const std::string englishTable = "Localization/English.xml";

std::string tableOf(const std::string& language) { return "Localization/" + language + ".xml"; }

}  // namespace

void Localization::bind(platform::App& app) {
    reset();
    boundApp = &app;
}

void Localization::reset() {
    CurrentLanguage.clear();
    LoadedLanguage.reset();
    LanguageLoaded = false;
    newbyLanguage.clear();
    boundApp = nullptr;
}

std::string Localization::DetectLanguage() {
    if (!boundApp) return "Unknown";
    return std::string(text::canonicalLanguageName(boundApp->language()));
}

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
        if (loadTable(path, error)) return;
        log.write(path + ": " + error + "; English texts are used");
    }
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
