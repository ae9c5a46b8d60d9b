// The desktop frame loop, one pass per frame:
//   1. poll the window: mouse and keys become this frame's touch, pointer and key state. When the
//      last frame left the scene at rest, the poll first sleeps until an event comes or the scene's
//      wake time (the clock's next second), so a still screen costs nothing; after a frame that
//      drew nothing while something still runs (a timer), it waits one display refresh, as vsync
//      would have;
//   2. App::frame(dt) runs the scene's phases (dt is the wall time since the last frame, the sleep
//      passed apart; a run that saves a screenshot steps a fixed 1/60 s so its picture does not
//      depend on the machine); then an iconified or hidden window makes the game unseen (its clock
//      stands);
//   3. the input forgets this frame's presses, sound starts what the frame asked for, and links the
//      game opened go to the desktop's browser;
//   4. only when the frame shows something new (Scene::needsFrame), the window was uncovered, or
//      it is a screenshot's last frame, the renderer draws the whole scene at the framebuffer's
//      size, which App::setScreenSize mirrors so taps and pictures agree after a resize; otherwise
//      the window keeps the last picture;
//   5. on the last frame of a screenshot run, the back buffer is read before it is shown;
//   6. the buffers swap, waiting for vsync; --stats draws every frame, so that its figures are a
//      drawn frame's (as while the pile turns), and times the game's logic, the drawing (finished
//      with glFinish so the software renderer's work is counted), the present and the time spent
//      on the display's connection in step 1, and what the game owns in memory.
// The loop ends when the window closes, the game quits, or the frame count is reached (a run of
// a set number of frames never sleeps); the game is then unseen for good, so that it keeps what
// it must (the game in progress). A browser build keeps the renderer and sound and swaps this
// loop for the page's animation callback.
#include "backend/gl/desktop_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include <spawn.h>
#include <sys/wait.h>

#include "backend/gl/audio.h"
#include "backend/gl/gl_api.h"
#include "backend/gl/owned_memory.h"
#include "backend/gl/renderer.h"
#include "backend/gl/screenshot.h"
#include "backend/gl/frame_stats.h"
#include "backend/gl/window.h"
#include "backend/gl/window_icon.h"
#include "backend/gl/window_place.h"
#include "platform/app.h"

namespace gl {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

extern "C" char** environ;

// Hands the links the game opened this frame to the desktop's browser. Only web addresses are
// passed, as one argument of xdg-open with no shell between, so a link can never become a command.
void openLinks(platform::App& app) {
    for (const std::string& url : app.openedUrls()) {
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            app.log().write("link not opened, it is not a web address: " + url);
            continue;
        }
        std::string program = "xdg-open";
        char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
            app.log().write("no browser to open " + url + " (xdg-open is missing)");
        }
    }
    app.openedUrls().clear();
    // Reap finished openers without waiting for running ones.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

constexpr double displayRefresh = 1.0 / 60.0;

// How long a scene at rest may sleep: until its wake time, or until an event when it asked none.
double secondsToWake(const platform::Scene& scene) {
    const double left = static_cast<double>(scene.nextWake()) - static_cast<double>(scene.time());
    return std::max(left, 0.001);
}

OwnedMemory ownedMemory(const Renderer& renderer, const Audio& audio) {
    OwnedMemory memory = renderer.ownedMemory();
    memory.sounds = audio.bytes();
    return memory;
}

}  // namespace

int runDesktop(platform::App& app, const DesktopOptions& options) {
    std::string error;
    std::unique_ptr<Window> window =
        Window::open({{960, 540}, options.fullscreen, "Mahjong Pyramids", rememberedPlace(app.prefs())}, error);
    if (!window) {
        std::fprintf(stderr, "pyramids: %s; try --headless\n", error.c_str());
        return 1;
    }
    window->setIcon(loadWindowIcons(app.resources(), app.log()));
    Renderer renderer(app.resources(), app.log());
    renderer.setKeepsPictures(!options.wholeFrames);
    if (!renderer.init()) {
        std::fprintf(stderr, "pyramids: the OpenGL ES 3.0 context cannot run our shaders\n");
        return 1;
    }
    Audio audio(app.resources(), app.log());
    FrameStats stats;

    // A screenshot run draws at least one frame.
    const int frames = options.screenshot ? std::max(options.frames, 1) : options.frames;
    const bool fixedStep = options.screenshot.has_value();
    const bool mayRest = frames == 0 && !options.stats;
    int exitCode = 0;
    bool resting = false;  // the last frame left the scene at rest
    bool skipped = false;  // the last frame drew nothing, so no vsync paced it
    Clock::time_point last = Clock::now();
    for (int frame = 1; !window->closeRequested() && !app.quitRequested(); ++frame) {
        const Clock::time_point start = Clock::now();
        // Both ask the X server: the events, and the window's size (a round trip).
        // At rest it sleeps until the scene's wake; a frame that drew nothing waits out a display
        // refresh instead of vsync, so a scene waiting on a timer does not spin.
        window->poll(app.input(), resting ? secondsToWake(app.scene()) : skipped && mayRest ? displayRefresh : 0.0);
        const glm::ivec2 framebuffer = window->framebufferSize();
        const Clock::time_point polled = Clock::now();
        const float rested = resting ? static_cast<float>(secondsBetween(start, polled)) : 0.0f;
        const float dt = fixedStep ? 1.0f / 60.0f : static_cast<float>(secondsBetween(last, polled)) - rested;
        last = polled;

        app.setScreenSize(glm::vec2(framebuffer));
        app.frame(dt, rested);
        // After the frame, so that a frame slept through while the window was iconified still
        // counts as unseen: the game's clock does not count the sleep.
        app.setVisible(window->shown());
        app.input().endFrame();
        audio.update(app.scene());
        openLinks(app);
        const Clock::time_point logicDone = Clock::now();

        platform::Scene& scene = app.scene();
        const bool lastFrame = frames > 0 && frame >= frames;
        const bool exposed = window->takeExposed();
        resting = mayRest && scene.atRest() && !exposed && app.input().touchCount() == 0;
        skipped = !(scene.needsFrame() || exposed || options.stats || (lastFrame && options.screenshot));
        if (skipped) {
            if (lastFrame) break;
            continue;
        }
        renderer.draw(scene, framebuffer);
        scene.frameDrawn();
        if (options.stats) glFinish();
        const Clock::time_point drawn = Clock::now();
        if (lastFrame && options.screenshot && !saveScreenshot(*options.screenshot, framebuffer)) {
            std::fprintf(stderr, "pyramids: cannot write the screenshot %s\n", options.screenshot->c_str());
            exitCode = 1;
        }
        window->present();
        const Clock::time_point shown = Clock::now();

        if (options.stats && frame > 1) {
            const FrameTimes times{secondsBetween(polled, logicDone), secondsBetween(logicDone, drawn),
                                   secondsBetween(drawn, shown), secondsBetween(start, polled)};
            if (std::optional<std::string> line = stats.add(times, secondsBetween(start, shown))) {
                std::printf("%s; %s\n", line->c_str(), ownedMemory(renderer, audio).describe().c_str());
                std::fflush(stdout);
            }
        }
        if (lastFrame) break;
    }
    // A screenshot run is a tool's, not the player's: it leaves the place the player chose.
    if (!options.screenshot) rememberPlace(app.prefs(), window->place());
    app.setVisible(false);
    if (options.stats) std::printf("%s; %s\n", stats.summary().c_str(), ownedMemory(renderer, audio).describe().c_str());
    return exitCode;
}

}  // namespace gl
