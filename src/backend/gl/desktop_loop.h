#pragma once
// The desktop run: a window, the renderer and the sound around one App until the player quits.
#include <optional>
#include <string>

namespace platform {
class App;
}

namespace gl {

struct DesktopOptions {
    bool fullscreen = false;
    int frames = 0;                         // stop after this many frames; 0 runs until quit
    std::optional<std::string> screenshot;  // save the last frame drawn as this PNG
    bool stats = false;                     // report frame rate and times
    // Draw every frame whole, the board included, never copied from a kept picture: --stats's
    // figures are then those of a moving pile.
    bool wholeFrames = false;
};

// Runs the app in a window; the process's exit code (0 fine, 1 no display, no GL or no screenshot).
int runDesktop(platform::App& app, const DesktopOptions& options);

}  // namespace gl
