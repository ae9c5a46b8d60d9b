#include "platform/log.h"

#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
    if (capturing_) {
        lines_.emplace_back(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::capture() { capturing_ = true; }

int Log::count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace platform
