#include "backend/gl/window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input.h"

namespace gl {

namespace {

std::string lastError;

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
        case GLFW_KEY_Y: out = platform::Key::Y; return true;
        case GLFW_KEY_Z: out = platform::Key::Z; return true;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL: out = platform::Key::Control; return true;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT: out = platform::Key::Shift; return true;
        default: return false;
    }
}

// Asks for OpenGL ES 3.0 through `api` (EGL first: Mesa's software renderer offers it under Xvfb).
GLFWwindow* createWindow(const WindowOptions& options, int api) {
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
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    GLFWmonitor* monitor = options.fullscreen ? primary : nullptr;
    glm::ivec2 size = options.size;
    if (monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        size = {mode->width, mode->height};
    } else if (primary) {
        glm::ivec2 origin(0), area(0);
        glfwGetMonitorWorkarea(primary, &origin.x, &origin.y, &area.x, &area.y);
        size = portraitFit(area, options.size);
    }
    return glfwCreateWindow(size.x, size.y, options.title.c_str(), monitor, nullptr);
}

}  // namespace

glm::ivec2 portraitFit(glm::ivec2 workArea, glm::ivec2 fallback) {
    if (workArea.x <= 0 || workArea.y <= 0) return fallback;
    // Whole multiples of 9 x 16 keep the shape exact.
    const int unit = std::min(workArea.x / 9, workArea.y / 16);
    return unit > 0 ? glm::ivec2(9 * unit, 16 * unit) : fallback;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        error = "no display to open a window on (" + lastError + ")";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->window_ = createWindow(options, GLFW_EGL_CONTEXT_API);
    if (!window->window_) window->window_ = createWindow(options, GLFW_NATIVE_CONTEXT_API);
    if (!window->window_) {
        error = "cannot open a window with OpenGL ES 3.0 (" + lastError + ")";
        glfwTerminate();
        return nullptr;
    }
    glfwSetWindowUserPointer(window->window_, window.get());
    glfwMakeContextCurrent(window->window_);
    glfwSwapInterval(1);
    glfwSetMouseButtonCallback(window->window_, onMouseButton);
    glfwSetCursorPosCallback(window->window_, onCursor);
    glfwSetKeyCallback(window->window_, onKey);
    glfwSetScrollCallback(window->window_, onScroll);
    glfwSetWindowRefreshCallback(window->window_, onRefresh);
    return window;
}

Window::~Window() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
}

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
    glfwGetCursorPos(handle, &x, &y);
    if (action == GLFW_PRESS) self->pointer_.press(self->toPixels(x, y));
    if (action == GLFW_RELEASE) self->pointer_.release(self->toPixels(x, y));
}

void Window::onCursor(GLFWwindow* handle, double x, double y) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    self->pointer_.move(self->toPixels(x, y));
}

void Window::onKey(GLFWwindow* handle, int key, int, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    platform::Key k;
    if (!self->input_ || !gameKey(key, k)) return;
    if (action == GLFW_PRESS) self->input_->pressKey(k);
    if (action == GLFW_RELEASE) self->input_->releaseKey(k);
}

void Window::onScroll(GLFWwindow* handle, double, double y) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    if (self->input_) self->input_->turnWheel(static_cast<float>(y));  // a notch of a wheel is 1
}

void Window::onRefresh(GLFWwindow* window) { static_cast<Window*>(glfwGetWindowUserPointer(window))->exposed_ = true; }

void Window::poll(platform::Input& input, double wait) {
    input_ = &input;
    if (wait <= 0.0) glfwPollEvents();
    else if (std::isinf(wait)) glfwWaitEvents();
    else glfwWaitEventsTimeout(wait);
    input_ = nullptr;
    pointer_.apply(input);
}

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

void Window::setIcon(const std::vector<Image>& sizes) {
    std::vector<GLFWimage> images;
    for (const Image& image : sizes) {
        images.push_back({image.width, image.height, const_cast<unsigned char*>(image.rgba.data())});
    }
    if (!images.empty()) glfwSetWindowIcon(window_, static_cast<int>(images.size()), images.data());
}

}  // namespace gl
