#pragma once
// The desktop window (GLFW): an OpenGL ES 3.0 context, portrait 9:16 as large as the monitor's
// work area allows (540 x 960 without a monitor to ask), resizable or full screen, with the mouse
// as one finger, its wheel, and the keys the game reads. Desktop only: the
// browser build has its canvas and touch events instead.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/image.h"
#include "backend/gl/pointer_touch.h"

struct GLFWwindow;

namespace platform {
class Input;
}

namespace gl {

struct WindowOptions {
    glm::ivec2 size{540, 960};  // used when the monitor's work area cannot be had
    bool fullscreen = false;
    std::string title = "Mahjong Pyramids";
};

// The largest 9:16 portrait size that fits a work area of that size; a 960-pixel-tall window
// would overflow a 768-pixel laptop screen. `fallback` when the area is empty.
glm::ivec2 portraitFit(glm::ivec2 workArea, glm::ivec2 fallback);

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

private:
    Window() = default;
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onScroll(GLFWwindow* window, double x, double y);
    static void onRefresh(GLFWwindow* window);
    // The cursor position in framebuffer pixels from the lower left.
    glm::vec2 toPixels(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    PointerTouch pointer_;
    platform::Input* input_ = nullptr;  // set during poll() for the key and wheel callbacks
    bool exposed_ = false;
};

}  // namespace gl
