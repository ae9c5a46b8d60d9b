/*
 * Carries the selected levels, two switches and the level catalogue between CurrentState and one
 * settings file. A save snapshots CurrentState into Settings, encodes it by way of the settings
 * graph and replaces the file. A load goes the other way: it decodes the bytes, drops badly formed
 * file names, merges in the packaged levels and only then assigns CurrentState, so a failed load
 * leaves that state alone. A load that meets a file it can neither use nor move aside sets a flag
 * that later saves by the same editor obey; loading must therefore come before the first save for
 * that protection to work.
 */
#include "catalogue/settings_editor.h"

#include "catalogue/catalogue_merge.h"
#include "catalogue/current_state.h"
#include "catalogue/settings_graph.h"
#include "platform/app.h"
#include "platform/data_directory.h"
#include "platform/log.h"
#include "platform/quoted.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace GameSettings {

namespace {

// Filters a catalogue list in place, keeping the order of the survivors. The letter comes from the
// entry type, so one template serves both lists. The logged number is the position in the stored
// list, not in the filtered one: from d1, x, d2 the log names entry 1, and d2 moves to position 1.
template <class Entry>
void dropEntries(std::vector<Entry>& list, const char* listName, const std::string& path, platform::Log& log) {
    std::vector<Entry> kept;
    kept.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (levels::isLevelFileName(list[k].fileName, Entry::fileLetter)) {
            kept.push_back(std::move(list[k]));
        } else {
            log.write(path + ": " + listName + " entry " + std::to_string(k) + " names the level file " +
                      platform::quoted(list[k].fileName) + ", not \"" + Entry::fileLetter +
                      "\" and a number; the entry is dropped");
        }
    }
    // Some elements of the old list have been moved from by now, so it has to be replaced as a
    // whole and not read again.
    list = std::move(kept);
}

// An absent selection passes silently. One with a bad name is logged before the reset, since the
// message quotes the text that the reset destroys.
void forgetUnsafeSelection(std::optional<std::string>& file, char letter, const char* field, const std::string& path,
                           platform::Log& log) {
    if (!file || levels::isLevelFileName(*file, letter)) return;
    log.write(path + ": " + field + " " + platform::quoted(*file) + " is not \"" + letter +
              "\" and a number; it is forgotten");
    file.reset();
}

}  // namespace

// Access is fixed here, from whether the directory is usable at construction. The directory
// pointer is set in the body because a delegating constructor cannot initialise members itself.
SettingsEditor::SettingsEditor(platform::App& app)
    : SettingsEditor(app.dataDirectory(), app.log(),
                     app.data().usable() ? platform::FileAccess::readWrite : platform::FileAccess::readOnly) {
    directory_ = &app.data();
}

// Both conditions must hold. The directory is asked afresh at each call, so its answer may change
// during a run; an editor built from a plain path has no directory and goes by its access alone.
bool SettingsEditor::mayWrite() const {
    return access_ == platform::FileAccess::readWrite && (!directory_ || directory_->mayWrite());
}

// An empty directory must give an empty path and not "/game.settings", which would name a file in
// the root folder. Saving and loading both test for the empty path before they touch the disk.
SettingsEditor::SettingsEditor(std::string dataDirectory, platform::Log& log, platform::FileAccess access)
    : path_(dataDirectory.empty() ? std::string() : dataDirectory + "/game.settings"), log_(&log), access_(access) {}

FormattedSetting SettingsEditor::CurrentSettings() {
    FormattedSetting settings;
    settings.levels = CurrentState::levels;
    settings.SelectedDualLevelFile = CurrentState::SelectedDualLevelFile;
    settings.SelectedDualLevelNumber = CurrentState::SelectedDualLevelNumber;
    settings.SelectedSingleLevelFile = CurrentState::SelectedSingleLevelFile;
    settings.SelectedSingleLevelNumber = CurrentState::SelectedSingleLevelNumber;
    settings.gui_switcher2 = CurrentState::gui_switcher2;
    settings.gui_switcher1 = CurrentState::gui_switcher1;
    return settings;
}

bool SettingsEditor::SaveSettingsToDisk() {
    // The record is refreshed before the checks, so Settings mirrors CurrentState even when the
    // save is then refused.
    Settings = CurrentSettings();
    // A read-only editor's app has said once that this run saves nothing.
    if (path_.empty() || !mayWrite()) return false;
    if (unreadableFileInPlace_) {
        log_->write(path_ + ": not saved, so as not to overwrite the file there that could not be read or moved aside");
        if (directory_) directory_->reportKeptInPlace(path_);
        return false;
    }
    const std::vector<std::uint8_t> bytes = SettingsToBytes(Settings);
    // SettingsToBytes reports failure as an empty vector. Stopping here keeps a failed encoding
    // from replacing the stored settings with an empty file.
    if (bytes.empty()) {
        log_->write(path_ + ": the settings could not be encoded; not saved");
        return false;
    }
    // The string is built from an iterator range, so zero bytes in the binary stream are kept and
    // do not end it early.
    const bool written = directory_ ? directory_->write(path_, std::string(bytes.begin(), bytes.end()))
                                    : platform::writeFileAtomically(path_, bytes.data(), bytes.size());
    if (!written) log_->write(path_ + ": cannot be written; the settings are not saved");
    return written;
}

bool SettingsEditor::LoadSettingsFromDisk() {
    if (path_.empty()) return false;
    platform::ReadProblem problem;
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::readFileBytes(path_, platform::readCap::playerFile, &problem);
    if (!bytes) {
        // No file is the normal state before the first save: nothing is logged and the flag stays
        // clear, so a save can create it.
        if (problem.kind == platform::ReadProblem::Kind::missing) return false;
        if (problem.damaged()) {
            setAside("it " + problem.text);
        } else {
            // The contents were never seen, so the file is not treated as damaged and stays under
            // its own name. Nothing in this class clears the flag again, so this editor refuses to
            // save from here on.
            unreadableFileInPlace_ = true;
            log_->write(path_ + ": " + problem.text + "; the settings stay as they are, and the file will not be " +
                        "saved over");
        }
        return false;
    }
    std::string error;
    std::optional<FormattedSetting> settings = BytesToSettings(*bytes, error);
    if (!settings) {
        setAside(error);
        return false;
    }
    // Runs before the merge and the assignments below, so that neither works with a name of the
    // wrong form.
    dropUnsafeFileNames(*settings);
    // The stored entries are the player's, but the packaged levels decide which files there are.
    if (settings->levels && CurrentState::levels) {
        // The merge changes the loaded record, not CurrentState. An empty description means there
        // is nothing to report, and no line is logged.
        const std::string changes = describeChanges(mergePackagedLevels(*settings, *CurrentState::levels));
        if (!changes.empty()) log_->write(path_ + ": " + changes);
    }
    // Every return of false lies above this point, which is how CurrentState stays unchanged when
    // a load fails.
    Settings = *settings;
    // A catalogue stored as null would leave the screens without one: keep the one just built.
    if (Settings.levels) CurrentState::levels = Settings.levels;
    CurrentState::SelectedDualLevelFile = Settings.SelectedDualLevelFile;
    CurrentState::SelectedDualLevelNumber = Settings.SelectedDualLevelNumber;
    CurrentState::SelectedSingleLevelFile = Settings.SelectedSingleLevelFile;
    CurrentState::SelectedSingleLevelNumber = Settings.SelectedSingleLevelNumber;
    CurrentState::gui_switcher2 = Settings.gui_switcher2;
    CurrentState::gui_switcher1 = Settings.gui_switcher1;
    return true;
}

// Has three outcomes: a run that may not write leaves the file alone, a successful move frees the
// name for the next save, and a failed move sets the flag that blocks saving. The caller passes
// the reason as a phrase that fits after the path and a colon.
void SettingsEditor::setAside(const std::string& fault) {
    if (!mayWrite()) {
        log_->write(path_ + ": " + fault + "; the settings stay as they are, and the file is left where it is, " +
                    "as this run saves nothing");
    } else if (platform::keepAside(path_)) {
        log_->write(path_ + ": " + fault + "; the settings stay as they are and the file is kept as " + path_ + ".bad");
    } else {
        unreadableFileInPlace_ = true;
        log_->write(path_ + ": " + fault + "; the settings stay as they are, and the file, which cannot be " +
                    "moved aside, will not be saved over");
    }
}

void SettingsEditor::dropUnsafeFileNames(FormattedSetting& settings) const {
    forgetUnsafeSelection(settings.SelectedDualLevelFile, levels::DualLevel::fileLetter, "SelectedDualLevelFile",
                          path_, *log_);
    forgetUnsafeSelection(settings.SelectedSingleLevelFile, levels::SingleLevel::fileLetter,
                          "SelectedSingleLevelFile", path_, *log_);
    // The selections are checked first because they exist independently of the catalogue, which
    // may be null.
    if (!settings.levels) return;
    dropEntries(settings.levels->DualLevels, "DualLevels", path_, *log_);
    dropEntries(settings.levels->SingleLevels, "SingleLevels", path_, *log_);
}

// Turns the writer's missing result into an empty vector, which callers must treat as failure and
// not as an empty record.
std::vector<std::uint8_t> SettingsEditor::SettingsToBytes(const FormattedSetting& settings) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::nrbf::write(settingsGraph(settings));
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
}

// The error can come from either stage: the reader, when the bytes are no valid stream, or the
// graph conversion, when the stream is valid but does not describe settings.
std::optional<FormattedSetting> SettingsEditor::BytesToSettings(std::span<const std::uint8_t> bytes,
                                                                std::string& error) {
    const std::optional<platform::nrbf::Graph> graph = platform::nrbf::read(bytes, &error);
    if (!graph) return std::nullopt;
    return settingsFromGraph(*graph, error);
}

}  // namespace GameSettings
