/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns its callbacks into the game's input.
 * open() stores the Window's address as the GLFW user pointer, and the static callbacks find their
 * object through it. Inside poll(), keys and wheel turns go straight to the Input it was given,
 * while mouse events gather in pointer_ and are applied once event handling is over. Leaving full
 * screen relies on windowed_, recorded while the window still stood on the desktop.
 */
#include "backend/gl/window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input.h"

namespace gl {

namespace {

// The latest GLFW error text: the calls that fail in open() return only zero or null, so the
// reason is picked up from here.
std::string lastError;

// GLFW's string is valid only until this callback returns, hence the copy.
void onError(int, const char* description) { lastError = description ? description : "unknown error"; }

// The key of the game for a GLFW key, or false when the game does not read it.
bool gameKey(int key, platform::Key& out) {
    switch (key) {
        case GLFW_KEY_ESCAPE: out = platform::Key::Escape; return true;
        case GLFW_KEY_LEFT: out = platform::Key::Left; return true;
        case GLFW_KEY_RIGHT: out = platform::Key::Right; return true;
        case GLFW_KEY_UP: out = platform::Key::Up; return true;
        case GLFW_KEY_DOWN: out = platform::Key::Down; return true;
        case GLFW_KEY_ENTER: out = platform::Key::Enter; return true;
        case GLFW_KEY_SPACE: out = platform::Key::Space; return true;
        case GLFW_KEY_TAB: out = platform::Key::Tab; return true;
        case GLFW_KEY_T: out = platform::Key::T; return true;
        case GLFW_KEY_H: out = platform::Key::H; return true;
        case GLFW_KEY_S: out = platform::Key::S; return true;
        case GLFW_KEY_Y: out = platform::Key::Y; return true;
        case GLFW_KEY_Z: out = platform::Key::Z; return true;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL: out = platform::Key::Control; return true;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT: out = platform::Key::Shift; return true;
        // `out` stays unset here, so callers may read it only after a true result.
        default: return false;
    }
}

// The last run's place, or else the first size centred in the primary monitor's work area.
WindowPlace openingPlace(const WindowOptions& options) {
    if (options.place) return *options.place;
    WindowPlace place{{0, 0}, options.size, false};
    if (GLFWmonitor* primary = glfwGetPrimaryMonitor()) {
        glm::ivec2 origin(0), area(0);
        glfwGetMonitorWorkarea(primary, &origin.x, &origin.y, &area.x, &area.y);
        place.size = firstWindowSize(area, options.size);
        // The origin counts because panels can push the work area off (0, 0): origin (0, 40), area
        // 1920 x 1040 and size 960 x 540 give (0 + 480, 40 + 250) = (480, 290).
        place.position = origin + (area - place.size) / 2;
    }
    return place;
}

// Asks for OpenGL ES 3.0 through `api` (EGL first: Mesa's software renderer offers it under Xvfb).
GLFWwindow* createWindow(const WindowOptions& options, int api) {
    // Hints outlast the window they were set for, so each attempt starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);  // nothing draws with a stencil: clearing depth alone is the quick path
    // WM_CLASS, which the desktop entry's StartupWMClass names, so the task bar groups us with it.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "pyramids");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "pyramids");
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);  // shown once it stands where it belongs
    const WindowPlace place = openingPlace(options);
    GLFWwindow* window = glfwCreateWindow(place.size.x, place.size.y, options.title.c_str(), nullptr, nullptr);
    if (window && glfwGetPrimaryMonitor()) glfwSetWindowPos(window, place.position.x, place.position.y);
    return window;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // Allowed before glfwInit(), and needed there so that a failing init leaves its reason in
    // lastError.
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        error = "no display to open a window on (" + lastError + ")";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> window(new Window());
    window->window_ = createWindow(options, GLFW_EGL_CONTEXT_API);
    // Second try, through the platform's own context API, for systems where EGL gave no window.
    if (!window->window_) window->window_ = createWindow(options, GLFW_NATIVE_CONTEXT_API);
    if (!window->window_) {
        error = "cannot open a window with OpenGL ES 3.0 (" + lastError + ")";
        // ~Window runs as well on this return: it skips the null window_, and its own
        // glfwTerminate() has no effect once GLFW is down.
        glfwTerminate();
        return nullptr;
    }
    // The Window lives on the heap, so this address stays good when the unique_ptr is moved to the
    // caller. It is set before the callbacks, which dereference it unchecked.
    glfwSetWindowUserPointer(window->window_, window.get());
    glfwMakeContextCurrent(window->window_);
    // Acts on the current context, so it must follow glfwMakeContextCurrent().
    glfwSwapInterval(1);
    glfwSetMouseButtonCallback(window->window_, onMouseButton);
    glfwSetCursorPosCallback(window->window_, onCursor);
    glfwSetCursorEnterCallback(window->window_, onCursorEnter);
    glfwSetKeyCallback(window->window_, onKey);
    glfwSetScrollCallback(window->window_, onScroll);
    glfwSetWindowRefreshCallback(window->window_, onRefresh);
    glfwShowWindow(window->window_);
    window->windowed_ = window->place();
    // Comes after the window stands at its windowed place, so that toggleFullscreen() has a place
    // to record and return to.
    if (options.fullscreen || (options.place && options.place->fullscreen)) window->toggleFullscreen();
    return window;
}

// glfwTerminate() ends GLFW for the whole process, so no other Window can outlive this one.
Window::~Window() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

// Scales window units to framebuffer pixels and flips y, since GLFW counts down from the top. In a
// 960 x 540 window with a 1920 x 1080 framebuffer, (100, 50) becomes (200, 1080 - 100) = (200,
// 980). A window of zero size uses a factor of 1 instead of dividing by zero.
glm::vec2 Window::toPixels(double x, double y) const {
    int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window_, &width, &height);
    glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
    const double sx = width > 0 ? static_cast<double>(fbWidth) / width : 1.0;
    const double sy = height > 0 ? static_cast<double>(fbHeight) / height : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(fbHeight - y * sy)};
}

void Window::onMouseButton(GLFWwindow* handle, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(handle, &x, &y);
    if (action == GLFW_PRESS) self->pointer_.press(self->toPixels(x, y));
    if (action == GLFW_RELEASE) self->pointer_.release(self->toPixels(x, y));
}

void Window::onCursor(GLFWwindow* handle, double x, double y) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    self->pointer_.move(self->toPixels(x, y));
}

void Window::onCursorEnter(GLFWwindow* handle, int entered) {
    if (!entered) static_cast<Window*>(glfwGetWindowUserPointer(handle))->pointer_.leave();
}

void Window::onKey(GLFWwindow* handle, int key, int, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    // Handled before the input_ check and the key table: F11 belongs to the window and is not
    // passed on to the game.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
        self->toggleFullscreen();
        return;
    }
    platform::Key k;
    if (!self->input_ || !gameKey(key, k)) return;
    // Auto-repeat arrives as GLFW_REPEAT and matches neither line, so a held key counts as one
    // press.
    if (action == GLFW_PRESS) self->input_->pressKey(k);
    if (action == GLFW_RELEASE) self->input_->releaseKey(k);
}

void Window::onScroll(GLFWwindow* handle, double, double y) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    if (self->input_) self->input_->turnWheel(static_cast<float>(y));  // a notch of a wheel is 1
}

void Window::onRefresh(GLFWwindow* window) { static_cast<Window*>(glfwGetWindowUserPointer(window))->exposed_ = true; }

void Window::poll(platform::Input& input, double wait) {
    // Callbacks run inside the event calls below, so the pointer is needed only until they return;
    // clearing it keeps a later callback from using an Input that may be gone.
    input_ = &input;
    // Infinity gets its own call because glfwWaitEventsTimeout() accepts only finite times.
    if (wait <= 0.0) glfwPollEvents();
    else if (std::isinf(wait)) glfwWaitEvents();
    else glfwWaitEventsTimeout(wait);
    input_ = nullptr;
    pointer_.apply(input);
}

// Reads and clears the flag in one step, so several refreshes between two calls count as one.
bool Window::takeExposed() { return std::exchange(exposed_, false); }

bool Window::closeRequested() const { return glfwWindowShouldClose(window_) != 0; }

bool Window::shown() const {
    return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_FALSE && glfwGetWindowAttrib(window_, GLFW_VISIBLE) == GLFW_TRUE;
}

glm::ivec2 Window::framebufferSize() const {
    glm::ivec2 size(0);
    glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

void Window::present() { glfwSwapBuffers(window_); }

WindowPlace Window::place() const {
    // GLFW would report the full-screen position and size here, so the recorded windowed ones are
    // given instead.
    if (glfwGetWindowMonitor(window_)) return {windowed_.position, windowed_.size, true};
    WindowPlace now;
    glfwGetWindowPos(window_, &now.position.x, &now.position.y);
    glfwGetWindowSize(window_, &now.size.x, &now.size.y);
    return now;
}

void Window::toggleFullscreen() {
    if (glfwGetWindowMonitor(window_)) {
        // The refresh rate has no meaning for a windowed window, hence GLFW_DONT_CARE.
        glfwSetWindowMonitor(window_, nullptr, windowed_.position.x, windowed_.position.y, windowed_.size.x, windowed_.size.y, GLFW_DONT_CARE);
        return;
    }
    // Must precede the switch: once full screen, place() only hands back windowed_ itself.
    windowed_ = place();
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    // Taking the monitor's current mode leaves its resolution and refresh rate as they are.
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void Window::setIcon(const std::vector<Image>& sizes) {
    std::vector<GLFWimage> images;
    for (const Image& image : sizes) {
        // GLFWimage wants a non-const pointer, but GLFW only reads the pixels and copies them
        // before glfwSetWindowIcon() returns, so `sizes` need not live longer.
        images.push_back({image.width, image.height, const_cast<unsigned char*>(image.rgba.data())});
    }
    // A count of zero would tell GLFW to go back to the default icon, so an empty list leaves the
    // present one alone.
    if (!images.empty()) glfwSetWindowIcon(window_, static_cast<int>(images.size()), images.data());
}

}  // namespace gl
