/*
 * Adds each frame's times to two running totals, one emptied whenever a report falls due and one
 * kept for the whole run, and formats either as a line of averages. Times come in as seconds and
 * are printed as milliseconds.
 */
#include "backend/gl/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace gl {

namespace {

void accumulate(FrameTimes& sum, const FrameTimes& t) {
    sum.logic += t.logic;
    sum.draw += t.draw;
    sum.present += t.present;
    sum.display += t.display;
}

}  // namespace

std::optional<std::string> FrameStats::add(const FrameTimes& times, double wall) {
    for (Totals* t : {&window_, &run_}) {
        ++t->frames;
        t->wall += wall;
        accumulate(t->sum, times);
        t->worst = std::max(t->worst, wall);
    }
    // Due by summed frame time, not by a frame count: at the default 3 s, frames of 0.5 s bring a
    // report on the sixth.
    if (window_.wall < reportEvery_) return std::nullopt;
    std::string line = describe("stats", window_);
    window_ = Totals{};
    return line;
}

std::string FrameStats::summary() const { return describe("stats (whole run)", run_); }

std::string FrameStats::describe(const char* label, const Totals& t) {
    // Guards the divisions by n and by wall below.
    if (t.frames == 0 || t.wall <= 0.0) return std::string(label) + ": no frames";
    const double n = static_cast<double>(t.frames);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %ld frames, %.1f fps, frame %.2f ms (logic %.2f, draw %.2f, present %.2f, display %.2f), "
                  "slowest %.2f ms",
                  label, t.frames, n / t.wall, t.wall / n * 1e3, t.sum.logic / n * 1e3, t.sum.draw / n * 1e3,
                  t.sum.present / n * 1e3, t.sum.display / n * 1e3, t.worst * 1e3);
    return line;
}

}  // namespace gl
