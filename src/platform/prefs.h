#pragma once
// The preference store: integers and floats under string keys, kept in one small JSON file in
// the persistent data directory and rewritten atomically on every change.
//
// What the file holds is read back exactly: an integer beyond 32 bits or a float beyond a float's
// range is ignored with a log line (the other keys stay), and a value that the file could not
// hold again (a non-finite float) is never stored.
#include <map>
#include <string>

namespace platform {

class Log;

class PreferenceStore {
public:
    // An in-memory store (tests and tools); nothing is written.
    PreferenceStore() = default;
    // A store backed by `path`. A file that cannot be read is logged and kept aside as ".bad",
    // and the store starts empty.
    PreferenceStore(std::string path, Log& log);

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
    void save() const;

    std::string path_;
    Log* log_ = nullptr;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace platform
