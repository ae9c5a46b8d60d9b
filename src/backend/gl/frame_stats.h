#pragma once
// Frame statistics for --stats: frames per second and where a frame's time goes, reported every
// few seconds and once for the whole run. Each figure names whose time it is:
//   logic    the game's own work: App::frame (scene phases) and sound;
//   draw     the renderer up to the finished picture (the software renderer's work included);
//   present  the buffer swap: the picture copied to the window, and any vsync wait;
//   display  waiting for the display: events read and the last frame's requests written out.
#include <optional>
#include <string>

namespace gl {

struct FrameTimes {
    double logic = 0.0;    // seconds
    double draw = 0.0;
    double present = 0.0;
    double display = 0.0;
};

class FrameStats {
public:
    explicit FrameStats(double reportEvery = 3.0) : reportEvery_(reportEvery) {}

    // Adds one frame that took `wall` seconds from start to start; returns a report line when one
    // is due, covering the frames since the previous report.
    std::optional<std::string> add(const FrameTimes& times, double wall);
    // The report over every frame added.
    std::string summary() const;

private:
    struct Totals {
        long frames = 0;
        double wall = 0.0;
        FrameTimes sum;
        double worst = 0.0;
    };
    static std::string describe(const char* label, const Totals& t);

    double reportEvery_;
    Totals window_;
    Totals run_;
};

}  // namespace gl
