#pragma once
// The platform log: plain text lines. Lines go to stderr and, when capturing, into a list that
// tests read back.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    // Writes one line.
    void write(std::string_view line);
    // Starts keeping every line in memory (and stops echoing it to stderr).
    void capture();
    // The lines written since capture() began.
    const std::vector<std::string>& lines() const { return lines_; }
    // How many captured lines contain `text`.
    int count(std::string_view text) const;
    // Forgets the captured lines.
    void clear() { lines_.clear(); }

private:
    bool capturing_ = false;
    std::vector<std::string> lines_;
};

}  // namespace platform
