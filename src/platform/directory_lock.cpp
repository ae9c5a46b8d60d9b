/*
 * Holds an exclusive flock on a file for the object's lifetime. The lock counts, not the file's
 * presence, so a ".lock" left behind does not block the next start.
 */
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DirectoryLock::DirectoryLock(const std::string& directory) {
    const std::string file = directory + "/.lock";
    // A symbolic link at this name is refused, and a program started through exec does not inherit
    // the descriptor, which would keep the lock alive.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem_ = "the lock file " + file + " cannot be opened: " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, because later calls may change errno.
        const int error = errno;
        problem_ = error == EWOULDBLOCK ? std::string("another copy of the game is using this data directory")
                                        : "the lock file " + file + " cannot be locked: " + std::strerror(error);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace platform
