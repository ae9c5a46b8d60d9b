#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file beside the target that is
// then renamed over it, so a crash mid-write never leaves a half-written file behind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);
// The file's text, or nothing when it cannot be read.
std::optional<std::string> readFileText(const std::string& path);
// Writes `bytes` to `path` atomically; false when the file could not be written.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);
// Moves an unreadable file aside to `path` + ".bad" (replacing an older one) so it is not lost.
bool keepAside(const std::string& path);
// True when a regular file exists at `path`.
bool fileExists(const std::string& path);
// Creates a directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

// Called after every file that writeFileAtomically wrote or keepAside moved, so that a backend
// whose files live in memory (the browser's) can copy the change to lasting storage. Null: none.
void setFilesChangedHook(void (*hook)());

}  // namespace platform
