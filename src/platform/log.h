#pragma once
// The platform log: plain text lines. Lines go to stderr; a test may capture them into a list it
// reads back, and a tool or benchmark that runs the game many times may silence them, keeping
// nothing.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    // Writes one line.
    void write(std::string_view line);
    // Starts keeping every line in memory (and stops echoing it to stderr): for tests.
    void capture();
    // Drops every line from now on, neither echoed nor kept, so memory stays flat however long
    // the game runs: for tools and benchmarks.
    void silence();
    // The lines written since capture() began.
    const std::vector<std::string>& lines() const { return lines_; }
    // How many captured lines contain `text`.
    int count(std::string_view text) const;
    // Forgets the captured lines.
    void clear() { lines_.clear(); }

private:
    enum class Mode { Echo, Capture, Silent };
    Mode mode_ = Mode::Echo;
    std::vector<std::string> lines_;
};

}  // namespace platform
