/*
 * Turns preference text into two typed maps and back, and ties those maps to one file.
 * Construction loads the file at once; an accepted change first re-reads it if the data directory
 * has been newly taken, then edits the maps and writes both out whole. A write needs two things:
 * the store's own saves_ flag, which is cleared for good once a file has to be kept in place, and
 * the directory's present permission. The getters look only at the maps, so they show the last
 * load plus the changes made since.
 */
#include "platform/prefs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/data_directory.h"
#include "platform/log.h"

namespace platform {

namespace {

// A key between quotes, its control characters escaped, fit for one log line.
std::string quotedKey(const std::string& key) {
    // The default error handler throws on bytes that are not UTF-8, and a key passed to setFloat()
    // may hold such bytes; replace keeps logging from throwing.
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A stored integer that an int holds exactly.
bool fitsAnInt(const nlohmann::json& value) {
    // Unsigned numbers are tested apart: 18446744073709551615 read as a signed 64-bit number would
    // become -1 and pass.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A stored number that a float holds without turning infinite.
bool fitsAFloat(const nlohmann::json& value) {
    // Compared as a double, before narrowing: 1e39 is refused, as a float ends near 3.4e38, while
    // 1e-50 passes and becomes 0.
    return std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

}  // namespace

std::optional<StoredPreferences> preferencesFromText(std::string_view text) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so ends in nullopt below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json none = nlohmann::json::object();
    // contains() must come first, as [] on a const document needs the key to exist. A missing
    // section reads as empty, so "{}" is a valid file without preferences.
    const nlohmann::json& storedInts = document.is_object() && document.contains("ints") ? document["ints"] : none;
    const nlohmann::json& storedFloats = document.is_object() && document.contains("floats") ? document["floats"] : none;
    if (!document.is_object() || !storedInts.is_object() || !storedFloats.is_object()) return std::nullopt;
    // One wrong value costs only its own key: the campaign's progress sits beside the sound switch.
    StoredPreferences stored;
    const auto note = [](std::string& list, const std::string& key) { list += (list.empty() ? "" : ", ") + quotedKey(key); };
    for (const auto& [key, value] : storedInts.items()) {
        if (!value.is_number_integer()) note(stored.wrongKind, key);
        else if (!fitsAnInt(value)) note(stored.outOfRange, key);
        else stored.ints[key] = value.get<int>();
    }
    for (const auto& [key, value] : storedFloats.items()) {
        // Whole numbers count here too: 3 under "floats" is kept as 3.0, while 3.0 under "ints" is
        // of the wrong kind.
        if (!value.is_number()) note(stored.wrongKind, key);
        else if (!fitsAFloat(value)) note(stored.outOfRange, key);
        else stored.floats[key] = value.get<float>();
    }
    return stored;
}

std::string preferencesToText(const std::map<std::string, int>& ints, const std::map<std::string, float>& floats) {
    const nlohmann::json document = {{"ints", ints}, {"floats", floats}};
    return document.dump(1);
}

PreferenceStore::PreferenceStore(std::string path, Log& log, FileAccess access)
    : path_(std::move(path)), log_(&log), saves_(access == FileAccess::readWrite) {
    // saves_ must be set by now, since load() asks mayWrite() when it meets a damaged file.
    load();
}

PreferenceStore::PreferenceStore(std::string path, Log& log, DataDirectory& directory)
    : path_(std::move(path)), log_(&log), directory_(&directory), saves_(directory.usable()) {
    load();
}

// The directory is asked anew on each call, so a store that could not write at its start may do so
// later.
bool PreferenceStore::mayWrite() const { return saves_ && (!directory_ || directory_->mayWrite()); }

void PreferenceStore::catchUp() {
    // Read when holds() was 0 and now at 1, the store loads again, and values set in memory
    // meanwhile give way to the file.
    if (!directory_ || !mayWrite() || directory_->holds() == readUnderHold_) return;
    // load() leaves the maps alone when the file is missing or unusable, so old entries would
    // survive without this.
    ints_.clear();
    floats_.clear();
    load();
}

int PreferenceStore::getInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

float PreferenceStore::getFloat(const std::string& key) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    // Has to precede the edit, because a reload empties the maps and would lose the new value.
    catchUp();
    // A key just set lives in one map only; getFloat() then gives 0 for it.
    floats_.erase(key);
    ints_[key] = value;
    save();
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    // JSON has no infinity: the file would hold null, which no start reads back.
    if (!std::isfinite(value)) {
        // log_ is null in an in-memory store, which can reach this line but neither load() nor a
        // write.
        if (log_) log_->write(path_ + ": " + quotedKey(key) + " cannot hold a non-finite number; it keeps its value");
        return;
    }
    catchUp();
    ints_.erase(key);
    floats_[key] = value;
    save();
}

bool PreferenceStore::hasKey(const std::string& key) const { return ints_.count(key) > 0 || floats_.count(key) > 0; }

void PreferenceStore::load() {
    // Noted whatever the outcome, a missing file included; otherwise catchUp() would load again on
    // later changes.
    if (directory_) readUnderHold_ = directory_->holds();
    ReadProblem problem;
    std::optional<std::string> text = readFileText(path_, readCap::playerFile, &problem);
    if (!text) {
        if (problem.kind == ReadProblem::Kind::missing) return;  // first run
        if (problem.damaged()) return setAside("damaged preference file, it " + problem.text);
        keepFileInPlace();
        log_->write(path_ + ": the preference file " + problem.text +
                    "; starting with no preferences, and the file will not be saved over");
        return;
    }
    std::optional<StoredPreferences> stored = preferencesFromText(*text);
    if (!stored) return setAside("damaged preference file");
    if (!stored->wrongKind.empty()) log_->write(path_ + ": not a number of the right kind, so dropped: " + stored->wrongKind);
    if (!stored->outOfRange.empty()) log_->write(path_ + ": out of range, so ignored: " + stored->outOfRange);
    ints_ = std::move(stored->ints);
    floats_ = std::move(stored->floats);
}

void PreferenceStore::setAside(const std::string& fault) {
    // saves_ stays as it is here, so when the directory is taken later, catchUp() can read the
    // file again and move it aside then.
    if (!mayWrite()) {
        log_->write(path_ + ": " + fault + "; left where it is, as this run saves nothing; starting with no preferences");
    } else if (keepAside(path_)) {
        log_->write(path_ + ": " + fault + "; moved aside to " + path_ + ".bad, starting with no preferences");
    } else {
        keepFileInPlace();
        log_->write(path_ + ": " + fault + "; it cannot be moved aside, so it will not be saved over; " +
                    "starting with no preferences");
    }
}

void PreferenceStore::keepFileInPlace() {
    // Nothing sets this back to true: from here on catchUp() and save() return early.
    saves_ = false;
    if (directory_) directory_->reportKeptInPlace(path_);
}

void PreferenceStore::save() const {
    if (!mayWrite()) return;
    const std::string text = preferencesToText(ints_, floats_);
    const bool written = directory_ ? directory_->write(path_, text) : writeFileAtomically(path_, text.data(), text.size());
    if (!written) log_->write(path_ + ": could not write the preference file");
}

}  // namespace platform
