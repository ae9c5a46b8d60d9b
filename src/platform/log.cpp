/*
 * Sends each line where the current mode says: to stderr, into the list that count() searches, or
 * nowhere.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
    switch (mode_) {
    case Mode::Echo: std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); break;
    case Mode::Capture: lines_.emplace_back(line); break;
    case Mode::Silent: break;
    }
}

void Log::capture() { mode_ = Mode::Capture; }

void Log::silence() {
    mode_ = Mode::Silent;
    // Swapping with an empty temporary gives the list's memory back, where clear() would keep its
    // capacity.
    std::vector<std::string>().swap(lines_);
}

int Log::count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace platform
