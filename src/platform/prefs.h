#pragma once
// The preference store: integers and floats under string keys, kept in one small JSON file in
// the persistent data directory and rewritten atomically on every change.
//
// What the file holds is read back exactly: an integer beyond 32 bits, a float beyond a float's
// range or a value of the wrong kind is dropped with a log line (the other keys stay), and a value that the file could not
// hold again (a non-finite float) is never stored. A file that is there but cannot be used is
// never written over: a damaged one is moved aside as ".bad" first, and one that cannot be read
// (or moved) is left alone and the store keeps its changes in memory only. A write the system
// refuses is reported to the data directory, and the next change writes the whole file again.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

class DataDirectory;
class Log;

// What a preference file's text holds: the keys kept, and those dropped as their log line names them.
struct StoredPreferences {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::string wrongKind;   // quoted keys, comma-separated, whose values are no number of their kind
    std::string outOfRange;  // quoted keys whose numbers their kind cannot hold
};

// The preferences in a file's text; nothing when it is no preference file at all (not JSON, or
// "ints" or "floats" no object).
std::optional<StoredPreferences> preferencesFromText(std::string_view text);
// The file's text for these preferences.
std::string preferencesToText(const std::map<std::string, int>& ints, const std::map<std::string, float>& floats);

class PreferenceStore {
public:
    // An in-memory store (tests and tools); nothing is written.
    PreferenceStore() = default;
    // A store backed by `path`, read at once; with FileAccess::readOnly it never writes there
    // (nor moves a damaged file aside).
    PreferenceStore(std::string path, Log& log, FileAccess access);
    // A store backed by `path` in the app's data directory, writing only while the app may write
    // there (and reading the file again first when it has only now taken the directory).
    PreferenceStore(std::string path, Log& log, DataDirectory& directory);

    // The integer under `key`; 0 when absent.
    int getInt(const std::string& key) const;
    // The float under `key`; 0 when absent.
    float getFloat(const std::string& key) const;
    // Stores an integer and writes the file.
    void setInt(const std::string& key, int value);
    // Stores a float and writes the file; a non-finite value is refused (logged) and the key
    // keeps what it held.
    void setFloat(const std::string& key, float value);
    // True when `key` holds a value of either kind.
    bool hasKey(const std::string& key) const;

private:
    void load();
    // True when this store may write its file now.
    bool mayWrite() const;
    // Reads the file again when the data directory was taken since it was read: the copy that
    // held it may have saved newer progress.
    void catchUp();
    // Moves a file that is no preference file aside, or, when it cannot be, stops saving over it.
    void setAside(const std::string& fault);
    // Stops saving over a file that must be kept as it is, and says so on screen.
    void keepFileInPlace();
    void save() const;

    std::string path_;
    Log* log_ = nullptr;
    DataDirectory* directory_ = nullptr;
    int readUnderHold_ = 0;  // the directory's holds() when the file was read
    bool saves_ = false;  // false: read-only, or the file in place must not be written over
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace platform
