#pragma once
// Text taken from a file (a settings stream's class and member names and strings, a level file's
// lines, a table's keys), quoted for a one-line message: control characters, quotes and
// backslashes are shown as \xNN, and a long text is cut. Header-only, so that every reader,
// the fuzzed ones built from their own sources included, quotes the same way.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// `text` between double quotes, at most `limit` characters of it, fit for a single log line.
inline std::string quoted(std::string_view text, std::size_t limit = 120) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out + "\"";
}

}  // namespace platform
