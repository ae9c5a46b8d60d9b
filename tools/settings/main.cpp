// pyramids-settings: looks into the game's settings file with the game's own reader and writer.
//   pyramids-settings dump FILE           prints the settings file as JSON
//   pyramids-settings write JSON_FILE OUT writes such JSON back as a settings file
// Either exits with 1 and a one-line reason when its input cannot be read, 2 on a wrong call.
#include <cstdio>
#include <string>

#include "catalogue/settings_editor.h"
#include "platform/files.h"
#include "settings_json.h"

namespace {

using GameSettings::SettingsEditor;

int fail(const std::string& reason) {
    std::fprintf(stderr, "pyramids-settings: %s\n", reason.c_str());
    return 1;
}

int dump(const std::string& file) {
    platform::ReadProblem problem;
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::readFileBytes(file, platform::readCap::playerFile, &problem);
    if (!bytes) return fail(file + ": " + problem.text);
    std::string error;
    const std::optional<GameSettings::FormattedSetting> settings = SettingsEditor::BytesToSettings(*bytes, error);
    if (!settings) return fail(file + ": " + error);
    // A stored string that is not valid UTF-8 (only damage puts one there) shows U+FFFD for each
    // bad byte, as the game draws it, rather than failing the whole dump.
    const std::string text =
        settings_tool::toJson(*settings).dump(2, ' ', false, settings_tool::Json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return 0;
}

int write(const std::string& jsonFile, const std::string& out) {
    platform::ReadProblem problem;
    const std::optional<std::string> text = platform::readFileText(jsonFile, platform::readCap::playerFile, &problem);
    if (!text) return fail(jsonFile + ": " + problem.text);
    const settings_tool::Json json = settings_tool::Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return fail(jsonFile + ": not valid JSON");
    std::string error;
    const std::optional<GameSettings::FormattedSetting> settings = settings_tool::fromJson(json, error);
    if (!settings) return fail(jsonFile + ": " + error);
    const std::vector<std::uint8_t> bytes = SettingsEditor::SettingsToBytes(*settings);
    if (bytes.empty()) return fail(jsonFile + ": the settings cannot be encoded");
    if (!platform::writeFileAtomically(out, bytes.data(), bytes.size())) return fail(out + ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3) return dump(argv[2]);
    if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    std::fprintf(stderr, "usage: pyramids-settings dump FILE | pyramids-settings write JSON_FILE OUT\n");
    return 2;
}
