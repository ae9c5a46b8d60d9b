#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

void (*filesChanged)() = nullptr;

void announceChange() {
    if (filesChanged) filesChanged();
}

// Closes the descriptor when the scope ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

bool fail(ReadProblem* problem, ReadProblem::Kind kind, std::string text) {
    if (problem) *problem = ReadProblem{kind, std::move(text)};
    return false;
}

std::string kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string sizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (std::size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Reads the whole regular file at `path`, at most `cap` bytes of it, into `out`.
template <class Buffer>
bool readWhole(const std::string& path, std::size_t cap, Buffer& out, ReadProblem* problem) {
    using Kind = ReadProblem::Kind;
    // Without blocking, so that a FIFO with no writer is refused instead of waited on.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        const bool absent = error == ENOENT || error == ENOTDIR;
        return fail(problem, absent ? Kind::missing : Kind::unreadable,
                    std::string("cannot be opened: ") + std::strerror(error));
    }
    // The type of what was opened, not of what the path names now: nothing can swap it between.
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return fail(problem, Kind::unreadable, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return fail(problem, Kind::notAFile, "is " + kindOfFile(info.st_mode) + ", not a file");
    const std::string tooLarge = "is larger than " + sizeText(cap) + ", the most such a file may hold";
    if (static_cast<std::uintmax_t>(info.st_size) > cap) return fail(problem, Kind::tooLarge, tooLarge);

    // The file may grow while it is read: one byte beyond the cap is enough to know it did.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(std::min(cap + 1, out.size() * 2));
        const ssize_t got = ::read(file.fd, out.data() + used, out.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(problem, Kind::unreadable, std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        if (used > cap) return fail(problem, Kind::tooLarge, tooLarge);
    }
    out.resize(used);
    return true;
}

// Writes all of `size` bytes, resuming after interruptions and short writes.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// A name no other write of this or another process is likely to pick; the exclusive creation
// below settles the rare clash.
std::string uniqueSuffix() {
    static unsigned counter = 0;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t mixed = (static_cast<std::uint64_t>(::getpid()) << 40) ^
                                (static_cast<std::uint64_t>(++counter) << 24) ^ ticks * 0x9E3779B97F4A7C15ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mixed));
    return text;
}

// Creates a fresh temporary beside `path`, never through a link; -1 when none can be made.
int createTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path + ".tmp-" + uniqueSuffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the folder of `path` last through a power cut, where the system allows.
void syncFolderOf(const std::string& path) {
    const OpenFile directory{::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
}

// The file a write to `path` should replace: `path` itself, or, when it is a symbolic link (a
// copy kept in a synced folder, say), the file the chain of links ends at, so that the link stays.
// Nothing when the links go round in a loop.
std::optional<std::string> writeTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) return std::nullopt;
        path = link.is_absolute() ? link.string() : (std::filesystem::path(folderOf(path)) / link).string();
    }
    return std::nullopt;
}

std::string keptAsideName(const std::string& path, int copy) {
    std::string name = path + ".bad";
    if (copy > 0) name.append(".").append(std::to_string(copy));
    return name;
}

bool occupied(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// True when `name` is one of writeFileAtomically's temporaries: a name, ".tmp-" and 16 hex digits.
bool isTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0 || name.size() - mark != 5 + 16) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + 5), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void setFilesChangedHook(void (*hook)()) { filesChanged = hook; }

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       ReadProblem* problem) {
    std::vector<std::uint8_t> bytes;
    if (!readWhole(path, cap, bytes, problem)) return std::nullopt;
    return bytes;
}

std::optional<std::string> readFileText(const std::string& path, std::size_t cap, ReadProblem* problem) {
    std::string text;
    if (!readWhole(path, cap, text, problem)) return std::nullopt;
    return text;
}

bool writeFileAtomically(const std::string& named, const void* bytes, std::size_t size) {
    const std::optional<std::string> target = writeTarget(named);
    if (!target) return false;
    const std::string& path = *target;
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) return false;
    bool written = writeAll(fd, static_cast<const char*>(bytes), size) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    announceChange();
    return true;
}

bool keepAside(const std::string& path) {
    // The newest copy is always ".bad": the older ones move one number up, the oldest of a full
    // set is dropped, and a copy is never renamed over.
    int free = 0;
    while (free < keptAsideCopies && occupied(keptAsideName(path, free))) ++free;
    std::error_code error;
    if (free == keptAsideCopies) {
        free = keptAsideCopies - 1;
        std::filesystem::remove(keptAsideName(path, free), error);
        if (error) return false;
    }
    for (int copy = free; copy > 0; --copy) {
        std::filesystem::rename(keptAsideName(path, copy - 1), keptAsideName(path, copy), error);
        if (error) return false;
    }
    std::filesystem::rename(path, keptAsideName(path, 0), error);
    if (error) return false;
    announceChange();
    return true;
}

bool removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return errno == ENOENT;
    announceChange();
    return true;
}

int removeLeftoverTemporaries(const std::string& directory) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
        if (!isTemporaryName(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    if (removed > 0) announceChange();
    return removed;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool makeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

}  // namespace platform
