#pragma once
// An advisory lock on a directory: a lock file inside it (".lock") that one process at a time may
// hold, for as long as the lock object lives. The game takes it on its data directory so that a
// second copy of the game started on the same directory knows not to write there.
#include <string>

namespace platform {

class DirectoryLock {
public:
    // Tries to take the lock on `directory` without waiting; held() tells whether it was taken,
    // problem() why not.
    explicit DirectoryLock(const std::string& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held, for a log line; empty when it is.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace platform
