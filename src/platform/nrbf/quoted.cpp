/*
 * Quotes text for a message, writing control bytes, quotes and backslashes as hex escapes (a
 * newline becomes \x0a) and marking text cut at limit bytes with three dots.
 */
#include "platform/nrbf/quoted.h"

#include <cstdio>

namespace platform::nrbf {

std::string quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        // Unsigned, so that bytes from 0x80 up are not taken for control bytes.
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

}  // namespace platform::nrbf
