#pragma once
// The desktop window (GLFW): an OpenGL ES 3.0 context, opened where and as large as the last run
// left it, or else at most of the monitor's work area (960 x 540 without a monitor to ask),
// resizable, full screen on F11, with the mouse as one finger, its wheel, and the keys the game
// reads. Desktop only: the
// browser build has its canvas and touch events instead.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/image.h"
#include "backend/gl/pointer_touch.h"
#include "backend/gl/window_place.h"

struct GLFWwindow;

namespace platform {
class Input;
}

namespace gl {

struct WindowOptions {
    glm::ivec2 size{960, 540};  // used when the monitor's work area cannot be had
    bool fullscreen = false;
    std::string title = "Mahjong Pyramids";
    std::optional<WindowPlace> place;  // the last run's; full screen when it or `fullscreen` says so
};

class Window {
public:
    // Opens the window and makes its context current; nullptr with the reason in `error` when no
    // display or no OpenGL ES 3.0 context can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the window system's events and writes this frame's touch, pointer and keys. With a
    // `wait` it first sleeps until an event comes or that many seconds pass (infinity: until an
    // event comes).
    void poll(platform::Input& input, double wait = 0.0);
    // True once after the window system lost the window's picture (uncovered, restored): the next
    // frame must be drawn even if the scene did not change.
    bool takeExposed();
    // True once the player closed the window.
    bool closeRequested() const;
    // False while the window is iconified or hidden.
    bool shown() const;
    // The drawable size in pixels (larger than the window's on a high-density screen).
    glm::ivec2 framebufferSize() const;
    // Shows the picture drawn; waits for the display's refresh when vsync is on.
    void present();
    // The window's icon at several sizes (rows top first); the window system picks the nearest.
    void setIcon(const std::vector<Image>& sizes);
    // Where the window stands and its size out of full screen, and whether it is full screen.
    WindowPlace place() const;
    // Full screen on the monitor it stands on, or back to its place and size before.
    void toggleFullscreen();

private:
    Window() = default;
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onCursorEnter(GLFWwindow* window, int entered);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onScroll(GLFWwindow* window, double x, double y);
    static void onRefresh(GLFWwindow* window);
    // The cursor position in framebuffer pixels from the lower left.
    glm::vec2 toPixels(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    WindowPlace windowed_;  // kept while full screen
    PointerTouch pointer_;
    platform::Input* input_ = nullptr;  // set during poll() for the key and wheel callbacks
    bool exposed_ = false;
};

}  // namespace gl
