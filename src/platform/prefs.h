#pragma once
// The preference store: integers and floats under string keys, kept in one small JSON file in
// the persistent data directory and rewritten atomically on every change.
//
// What the file holds is read back exactly: an integer beyond 32 bits, a float beyond a float's
// range or a value of the wrong kind is dropped with a log line (the other keys stay), and a value that the file could not
// hold again (a non-finite float) is never stored. A file that is there but cannot be used is
// never written over: a damaged one is moved aside as ".bad" first, and one that cannot be read
// (or moved) is left alone and the store keeps its changes in memory only.
#include <map>
#include <string>

#include "platform/files.h"

namespace platform {

class Log;

class PreferenceStore {
public:
    // An in-memory store (tests and tools); nothing is written.
    PreferenceStore() = default;
    // A store backed by `path`, read at once; with FileAccess::readOnly it never writes there
    // (nor moves a damaged file aside).
    PreferenceStore(std::string path, Log& log, FileAccess access);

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
    // Moves a file that is no preference file aside, or, when it cannot be, stops saving over it.
    void setAside(const std::string& fault);
    void save() const;

    std::string path_;
    Log* log_ = nullptr;
    bool saves_ = false;  // false: read-only, or the file in place must not be written over
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace platform
