#pragma once
// The folder the player's files are saved in, as one app sees it: whether this app may write
// there now and whether its last saves got through, which the screen tells the player.
//
// Only the app that holds the folder's lock writes (directory_lock.h). One that started while
// another copy of the game held it tries the lock again before each save (and the app every few
// seconds), so saving resumes once the other copy is gone. A write the store refused (a full disk, a read-only folder, the
// browser's storage out of quota) is told until a later write gets through, and its bytes are
// written again every few seconds meanwhile.
#include <memory>
#include <map>
#include <optional>
#include <string>

#include "platform/directory_lock.h"

namespace platform {

class Log;

// What keeps this app's progress from being saved, the worst first.
enum class SaveTrouble {
    none,
    elsewhere,  // another copy of the game holds the data folder
    refused,    // the last write failed, or the lasting store refused it
    nowhere,    // there is no data folder: nothing is kept
};

class DataDirectory {
public:
    // No folder: nothing is kept, and nothing is told (tests and tools).
    DataDirectory() = default;
    // The folder at `path`, created when missing, its lock taken when free. Once held, the
    // temporaries of saves cut short are removed. Problems cost one log line each.
    DataDirectory(std::string path, Log& log);
    ~DataDirectory();

    const std::string& path() const { return path_; }
    // True when the folder is there to be written into (by whichever copy holds it).
    bool usable() const { return lock_ != nullptr; }
    // True while this app holds the folder's lock.
    bool held() const { return lock_ && lock_->held(); }
    // True when this app may write its files now: it holds the lock, or takes it now that it is free.
    bool mayWrite();
    // How often the lock has been taken. A store that read its file under another count reads it
    // again before it writes, so as not to save over what the other copy saved meanwhile.
    int holds() const { return holds_; }

    // Writes one of the player's files atomically (files.h) and reports how it went. A refused
    // write is told until that file's next write gets through, and its bytes are kept for
    // retryRefused(). False when refused.
    bool write(const std::string& file, const std::string& bytes);
    // Says that the file in place at `file` must not be written over (it could not be read or
    // moved aside): its changes are not saved, which is told for as long as this run lasts.
    void reportKeptInPlace(const std::string& file) { refused_[file].reset(); }
    // Writes the kept bytes of each refused file again, where this app may write; the app calls
    // it every few seconds while a write is refused.
    void retryRefused();
    // The lasting store behind the files (the browser's) refused to keep them, or works again.
    void reportLastingStore(bool works);
    // Says that this run keeps nothing, as there is no folder to keep it in.
    void reportNowhere() { nowhere_ = true; }
    SaveTrouble trouble() const;

private:
    bool takeLock();

    std::string path_;
    Log* log_ = nullptr;
    std::unique_ptr<DirectoryLock> lock_;  // none without a usable folder
    int holds_ = 0;
    // Files whose last write was refused, with the bytes to write again (none: kept in place).
    std::map<std::string, std::optional<std::string>> refused_;
    bool storeRefuses_ = false;
    bool nowhere_ = false;
};

}  // namespace platform
