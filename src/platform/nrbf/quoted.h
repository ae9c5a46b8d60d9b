#pragma once
// Text taken from a stream (class, member and string values), quoted for a one-line message:
// control characters, quotes and backslashes are shown as \xNN, and a long text is cut.
#include <string>
#include <string_view>

namespace platform::nrbf {

// `text` between double quotes, at most `limit` characters of it, fit for a single log line.
std::string quoted(std::string_view text, std::size_t limit = 120);

}  // namespace platform::nrbf
