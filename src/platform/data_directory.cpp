/*
 * Guards the player's files with a directory lock and remembers which writes failed. mayWrite
 * takes the lock once it is free, write records or clears a failure per file, and retryRefused
 * repeats the recorded ones. write does not check the lock itself, so a caller asks mayWrite
 * first.
 */
#include "platform/data_directory.h"

#include "platform/files.h"
#include "platform/log.h"

#include <utility>
#include <vector>

namespace platform {

DataDirectory::DataDirectory(std::string path, Log& log) : path_(std::move(path)), log_(&log) {
    const std::string savesNothing = "; this run saves neither the preferences nor the settings file";
    if (!makeDirectories(path_)) {
        log_->write(path_ + ": cannot create the data directory" + savesNothing);
        // lock_ stays null here, so mayWrite() returns false for the whole run without trying
        // again.
        return;
    }
    if (!takeLock()) log_->write(path_ + ": " + lock_->problem() + savesNothing + " until it is free");
}

DataDirectory::~DataDirectory() = default;

bool DataDirectory::takeLock() {
    lock_ = std::make_unique<DirectoryLock>(path_);
    if (!lock_->held()) return false;
    ++holds_;
    // Only the holder may tidy: another copy's temporaries may be a save in progress.
    if (const int removed = removeLeftoverTemporaries(path_); removed > 0) {
        log_->write(path_ + ": removed " + std::to_string(removed) + " temporary file(s) left by a save cut short");
    }
    return true;
}

bool DataDirectory::mayWrite() {
    if (held()) return true;
    if (!lock_ || !takeLock()) return false;
    log_->write(path_ + ": the data directory is free again; saving resumes");
    return true;
}

bool DataDirectory::write(const std::string& file, const std::string& bytes) {
    if (writeFileAtomically(file, bytes.data(), bytes.size())) {
        refused_.erase(file);
        return true;
    }
    // Only the newest bytes of each file are kept, so a retry cannot bring back an older save.
    refused_[file] = bytes;
    return false;
}

void DataDirectory::retryRefused() {
    if (refused_.empty() || !mayWrite()) return;
    // Copied out first, because a successful write() erases its entry from refused_, which would
    // invalidate the iterator of a loop over it.
    std::vector<std::pair<std::string, std::string>> again;
    for (const auto& [file, bytes] : refused_) {
        if (bytes) again.emplace_back(file, *bytes);
    }
    for (const auto& [file, bytes] : again) {
        if (write(file, bytes)) log_->write(file + ": saved again after a refused write");
    }
}

void DataDirectory::reportLastingStore(bool works) { storeRefuses_ = !works; }

SaveTrouble DataDirectory::trouble() const {
    // Without a usable folder lock_ is null, which must not be told as another copy holding it.
    if (lock_ && !held()) return SaveTrouble::elsewhere;
    if (!refused_.empty() || storeRefuses_) return SaveTrouble::refused;
    if (nowhere_) return SaveTrouble::nowhere;
    return SaveTrouble::none;
}

}  // namespace platform
