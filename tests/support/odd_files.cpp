/*
 * Puts things at a path that a reader must refuse or cannot open, supplies the words that go with
 * them, and checks afterwards whether they were left alone. makeUnreadableFile and
 * unreadableFileIsUntouched work as a pair: both need the same kind, path and content, and the
 * second gives a file new permissions, so it belongs after the code under test has run.
 */
#include "support/odd_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace testing_support {

namespace {

// A file that cannot be opened reads as an empty string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool makeOddFile(OddFile kind, const std::string& path, std::size_t cap) {
    switch (kind) {
        case OddFile::directory:
            // The inner directory keeps `path` from being empty, so a plain remove of it fails.
            return std::filesystem::create_directories(path + "/inside");
        case OddFile::fifo: {
            struct stat info {};
            // The type is read back, so true means that a FIFO really stands there.
            return ::mkfifo(path.c_str(), 0600) == 0 && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
        }
        case OddFile::linkToDevice:
            if (!std::filesystem::exists("/dev/zero")) return false;
            std::filesystem::create_symlink("/dev/zero", path);
            return true;
        case OddFile::tooLarge:
            // The unnamed stream closes at the end of the statement, so with a cap of 10 the 11
            // bytes are written out before the return.
            std::ofstream(path, std::ios::binary) << std::string(cap + 1, ' ');
            return true;
    }
    return false;
}

const char* refusalOf(OddFile kind) {
    switch (kind) {
        case OddFile::directory: return "is a directory";
        case OddFile::fifo: return "is a FIFO";
        case OddFile::linkToDevice: return "is a character device";
        case OddFile::tooLarge: return "is larger than";
    }
    return "";
}

const char* nameOf(OddFile kind) {
    switch (kind) {
        case OddFile::directory: return "directory";
        case OddFile::fifo: return "fifo";
        case OddFile::linkToDevice: return "link_to_device";
        case OddFile::tooLarge: return "too_large";
    }
    return "";
}

bool makeUnreadableFile(UnreadableFile kind, const std::string& path, const std::string& content) {
    if (kind == UnreadableFile::linkLoop) {
        std::filesystem::create_symlink(path, path);
        return true;
    }
    std::ofstream(path, std::ios::binary) << content;
    std::filesystem::permissions(path, std::filesystem::perms::none);
    return !std::ifstream(path).is_open();
}

bool unreadableFileIsUntouched(UnreadableFile kind, const std::string& path, const std::string& content) {
    if (kind == UnreadableFile::linkLoop) {
        // symlink_status looks at the link itself; following it would run into the loop.
        std::error_code error;
        return std::filesystem::is_symlink(std::filesystem::symlink_status(path)) &&
               std::filesystem::read_symlink(path, error) == path;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return contentOf(path) == content;
}

const char* nameOf(UnreadableFile kind) { return kind == UnreadableFile::linkLoop ? "link_loop" : "no_permission"; }

void blockKeepingAside(const std::string& path) {
    std::ofstream(path + ".bad") << "older";
    // Were keptAsideCopies 4, the files would take .bad, .bad.1 and .bad.2, and the directory
    // .bad.3.
    for (int copy = 1; copy < platform::keptAsideCopies - 1; ++copy) std::ofstream(path + ".bad." + std::to_string(copy)) << "older";
    std::filesystem::create_directories(path + ".bad." + std::to_string(platform::keptAsideCopies - 1) + "/occupied");
}

}  // namespace testing_support
