#pragma once
// Files at the place of a player's file that the game must neither read without end nor replace:
// things that are no regular file, files beyond their cap, and files that are there but cannot be
// read. Made in a test's temporary directory; where the system cannot make one, the maker says
// so and the test skips that case.
#include <cstddef>
#include <string>

namespace testing_support {

// Kinds the game takes for damage: refused, then moved aside.
enum class OddFile { directory, fifo, linkToDevice, tooLarge };

// Puts a file of that kind at `path` (too large: one byte beyond `cap`); false where the system
// cannot make it (the web build's file system has no FIFOs).
bool makeOddFile(OddFile kind, const std::string& path, std::size_t cap);
// Words of the log line that refuses that kind: "is a directory", "is larger than", ...
const char* refusalOf(OddFile kind);
const char* nameOf(OddFile kind);

// Kinds that exist but cannot be opened: a link that leads to itself (no permissions needed) and
// a file without read permission.
enum class UnreadableFile { linkLoop, noPermission };

// Puts one at `path` (a file without permission holds `content`); false when this process can
// read it anyway (root ignores permissions).
bool makeUnreadableFile(UnreadableFile kind, const std::string& path, const std::string& content);
// True when what makeUnreadableFile put at `path` is still there as it was (gives the file its
// permissions back to look).
bool unreadableFileIsUntouched(UnreadableFile kind, const std::string& path, const std::string& content);
const char* nameOf(UnreadableFile kind);

// Fills every place where `path` could be kept aside, the oldest with a directory that cannot be
// dropped, so that the next keepAside of `path` fails.
void blockKeepingAside(const std::string& path);

}  // namespace testing_support
