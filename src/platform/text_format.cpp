/*
 * Reads and writes numbers by hand-checked steps, so that a value is either converted exactly or,
 * for integers, refused.
 */
#include "platform/text_format.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> parseInt(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return std::nullopt;
    long long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested at every digit, so a long run of digits stops here before it can overflow the
        // long long. The limit is one above the largest int because -2147483648 is valid; the test
        // below refuses it without the minus.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

std::string formatFloat(float value) {
    char buffer[32];
    // Tries more digits until the text reads back equal: 0.3065 stops at four. Nine always suffice
    // for a finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace platform
