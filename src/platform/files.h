#pragma once
// Whole-file reads and atomic writes.
//
// A read takes only a regular file and at most a cap of bytes, chosen by the kind of file: a
// directory, a FIFO or a link to a device at a file's place is refused at once (the type is
// checked on the opened descriptor, which is opened without blocking), and so is a file beyond
// its cap. A refusal says why, so that a caller can tell a first run (no file) from a file that
// is there but must not be replaced.
//
// A write goes to a temporary file of its own beside the target (a fresh name, created
// exclusively, never through a link), is flushed to disk and then renamed over the target, so a
// crash mid-write never leaves a half-written file behind and two writers never share a file.
// When the target is a symbolic link, the file it leads to is the one replaced, and the link stays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The most a whole-file read takes in, by kind of file.
namespace readCap {
inline constexpr std::size_t playerFile = std::size_t{1} << 20;         // settings and preference files
inline constexpr std::size_t levelFile = std::size_t{256} << 10;         // "Levels/..."
inline constexpr std::size_t localisationTable = std::size_t{1} << 20;  // "Localization/..."
inline constexpr std::size_t asset = std::size_t{16} << 20;             // scenes, pictures, fonts, sounds
}  // namespace readCap

// Why a whole-file read gave nothing.
struct ReadProblem {
    enum class Kind {
        missing,     // nothing at the path: a first run
        notAFile,    // a directory, FIFO, device or socket: damaged
        tooLarge,    // beyond the cap: damaged
        unreadable,  // there, but it cannot be opened or read (permission denied, I/O error)
    };
    Kind kind = Kind::missing;
    std::string text;  // what is wrong, for a log line: "is a directory, not a file"

    // True when the file is of a kind the game never writes, so it may be moved aside.
    bool damaged() const { return kind == Kind::notAFile || kind == Kind::tooLarge; }
};

// The file's bytes, or nothing (with the reason in `problem` when given).
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       ReadProblem* problem = nullptr);
// The file's text, or nothing (with the reason in `problem` when given).
std::optional<std::string> readFileText(const std::string& path, std::size_t cap, ReadProblem* problem = nullptr);
// Writes `bytes` to `path` atomically; false when the file could not be written (the target is
// then as it was and no temporary is left behind).
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);
// How many copies keepAside keeps of one file: ".bad", ".bad.1", ... ".bad.4".
inline constexpr int keptAsideCopies = 5;
// Moves an unreadable file aside to `path` + ".bad" so it is not lost. An older copy there moves
// to ".bad.1", that one to ".bad.2" and so on; only the oldest of a full set is dropped. False,
// with nothing moved aside, when that cannot be done.
bool keepAside(const std::string& path);
// Removes the file at `path`; true when none is there afterwards.
bool removeFile(const std::string& path);
// Removes the temporaries that writes cut short (a kill mid-save) left in `directory`; only the
// process that holds the directory may call it. How many were removed.
int removeLeftoverTemporaries(const std::string& directory);
// True when a regular file exists at `path`.
bool fileExists(const std::string& path);
// Creates a directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

// Whether a store may write its file: only the process that holds the data directory does.
enum class FileAccess { readWrite, readOnly };

// Called after every file that writeFileAtomically wrote, keepAside moved or removeFile removed,
// so that a backend whose files live in memory (the browser's) can copy the change to lasting
// storage. Null: none.
void setFilesChangedHook(void (*hook)());

}  // namespace platform
