#pragma once
// The settings editor: writes the current selection and the level catalogue to the settings
// file, the persistent data directory + "/game.settings" (one MS-NRBF stream), and reads them
// back into CurrentState.
//
// Saving writes a temporary file that is renamed over the old one. A file that cannot be read as
// the settings graph (or is no regular file, or is too large) changes nothing, is logged in one
// line and is moved aside to "game.settings.bad", so the next save cannot destroy what the player
// had; a file that cannot be moved aside, or that is there but cannot be opened or read (another
// user's), is never saved over. An editor of a game that does not hold its data directory (a
// second copy running) reads the file and writes nothing. A stored file name
// that is not the kind's letter followed by digits never becomes a level path: the catalogue
// entry is dropped and a selection is forgotten, each with a log line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/formatted_setting.h"
#include "platform/files.h"

namespace platform {
class App;
class DataDirectory;
class Log;
}

namespace GameSettings {

class SettingsEditor {
public:
    // An editor for the settings file in the app's data directory, writing only while the app
    // may write there (App::data()). The app must outlive the editor.
    explicit SettingsEditor(platform::App& app);
    // An editor for the settings file in `dataDirectory`; with an empty directory nothing is kept,
    // with FileAccess::readOnly nothing is written. The log must outlive the editor.
    SettingsEditor(std::string dataDirectory, platform::Log& log, platform::FileAccess access);

    // The record last written or read.
    FormattedSetting Settings;

    // Writes CurrentState's selection, switches and catalogue to the file; false when nothing
    // was written (no data directory, a read-only editor, a file in place that must not be
    // written over, or the write failed: the last two logged).
    bool SaveSettingsToDisk();
    // Replaces CurrentState's selection, switches and catalogue with the stored ones; false,
    // with CurrentState unchanged, when there is no file or it cannot be read (logged). The
    // catalogue CurrentState holds (the one just built from the packaged levels) is merged into
    // the stored one first, with one log line when that adds or drops entries (catalogue_merge.h).
    bool LoadSettingsFromDisk();

    // What CurrentState holds now, as the record a save writes.
    static FormattedSetting CurrentSettings();

    // The record as one MS-NRBF stream.
    static std::vector<std::uint8_t> SettingsToBytes(const FormattedSetting& settings);
    // The record a stream holds, or nothing with a one-line reason in `error`.
    static std::optional<FormattedSetting> BytesToSettings(std::span<const std::uint8_t> bytes, std::string& error);

    // The settings file's path; empty when nothing is kept.
    const std::string& path() const { return path_; }

private:
    void dropUnsafeFileNames(FormattedSetting& settings) const;
    // Moves a file that is no settings file aside, or, when it cannot be, stops saving over it.
    void setAside(const std::string& fault);
    bool mayWrite() const;

    std::string path_;
    platform::Log* log_;
    platform::FileAccess access_;
    platform::DataDirectory* directory_ = nullptr;  // the app's, which decides when it may write
    bool unreadableFileInPlace_ = false;  // a file there could not be read or moved aside: never overwrite it
};

}  // namespace GameSettings
