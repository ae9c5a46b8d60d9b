// The browser frame loop, one pass per animation frame of the page (requestAnimationFrame through
// emscripten_set_main_loop):
//   1. on the first frame, after the window was resized and when devicePixelRatio changed, the
//      canvas's drawing buffer is sized to its CSS size times devicePixelRatio, and
//      App::setScreenSize mirrors it, so a phone's dense screen is drawn at full sharpness and taps
//      land on what they touch (the CSS size is not read every frame: asking the layout is much of
//      what a still page costs);
//   2. the touches and mouse events gathered since the last frame become this frame's touches and
//      primary pointer (PointerTouch: the mouse is one more finger, every finger of a pinch its
//      own touch); keys and the wheel arrive as they come;
//   3. App::frame(dt), dt being the time since the last frame; the input forgets its presses and
//      sound starts what the frame asked for;
//   4. only when the frame shows something new (Scene::needsFrame) or the renderer's fetched font
//      or late picture has arrived (Renderer::wantsFrame), the renderer draws into the WebGL2
//      canvas, which the browser shows when the callback returns; a still frame touches no WebGL
//      at all, so the browser keeps the last picture and composites nothing new. After the first
//      drawn frame the page fetches the assets it left out of its package (late_assets.h);
//   5. links the game opened go to a new tab and its sleep time-out becomes a wake lock (the game
//      never quits here: a page cannot close itself).
// The page hidden (visibilitychange, pagehide) makes the game unseen, which keeps the game in
// progress and stops its clock; shown again, it goes on.
// Event callbacks run between frames; positions come in CSS pixels from the canvas's top left and
// are turned into drawing-buffer pixels from the lower left, the game's screen space. Touch
// callbacks take the browser's default action (scrolling, zooming, the emulated mouse) away.
#include "backend/gl/web_loop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "backend/gl/audio.h"
#include "backend/gl/late_assets.h"
#include "backend/gl/pointer_touch.h"
#include "backend/gl/renderer.h"
#include "backend/gl/web_page.h"
#include "backend/gl/web_probe.h"
#include "backend/gl/web_storage.h"
#include "platform/app.h"
#include "platform/files.h"

namespace gl {

namespace {

constexpr const char* canvasId = "#canvas";

platform::App* runningApp = nullptr;  // for the page's storage glue

struct WebRun {
    explicit WebRun(platform::App& app) : app(app), renderer(app.resources(), app.log()), audio(app.resources(), app.log()) {}

    platform::App& app;
    Renderer renderer;
    Audio audio;
    PointerTouch fingers;
    glm::ivec2 framebuffer{0};
    double scale = 1.0;  // drawing-buffer pixels per CSS pixel
    double ratio = 0.0;  // devicePixelRatio when the size was read
    double lastTime = 0.0;
    bool awake = false;
    bool resized = true;  // the window changed size since the canvas's size was read
    int frames = 0;  // run
    int drawn = 0;

    // A point in CSS pixels from the canvas's top left, in the game's screen space.
    glm::vec2 toPixels(long x, long y) const {
        return {static_cast<float>(x * scale), static_cast<float>(framebuffer.y - y * scale)};
    }
    void resize();
    void frame();
};

void WebRun::resize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvasId, &cssWidth, &cssHeight);
    ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
    if (size != framebuffer) {
        emscripten_set_canvas_element_size(canvasId, size.x, size.y);
        framebuffer = size;
    }
    scale = cssWidth > 0.0 ? size.x / cssWidth : ratio;
    app.setScreenSize(glm::vec2(framebuffer));
}

void WebRun::frame() {
    const double now = emscripten_get_now();
    const float dt = lastTime > 0.0 ? static_cast<float>((now - lastTime) / 1000.0) : 1.0f / 60.0f;
    lastTime = now;
    ++frames;

    if (std::exchange(resized, false) || emscripten_get_device_pixel_ratio() != ratio) resize();
    fingers.apply(app.input());
    app.frame(dt);
    app.input().endFrame();
    audio.update(app.scene());
    if (app.scene().needsFrame() || renderer.wantsFrame()) {
        renderer.draw(app.scene(), framebuffer);
        app.scene().frameDrawn();
        if (++drawn == 1) {
            web::announceFirstFrame();
            // What the first screen does not show comes now, behind it (late_assets.h).
            LateAssets(app.resources()).fetch();
        }
    }

    for (const std::string& url : app.openedUrls()) web::openLink(url);
    app.openedUrls().clear();
    const bool keepAwake = app.sleepTimeout() < 0;
    if (keepAwake != awake) web::keepScreenOn(keepAwake);
    awake = keepAwake;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* run = static_cast<WebRun*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const glm::vec2 p = run->toPixels(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: run->fingers.press(p, t.identifier); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: run->fingers.move(p, t.identifier); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: run->fingers.release(p, t.identifier); break;
            default: run->fingers.cancel(p, t.identifier); break;
        }
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* run = static_cast<WebRun*>(data);
    const glm::vec2 p = run->toPixels(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        run->fingers.move(p);
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) run->fingers.leave();
    if (event->button != 0) return EM_FALSE;
    // A press that leaves the canvas ends there, as a finger leaving the screen would.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) run->fingers.press(p);
    else run->fingers.release(p);
    return EM_TRUE;
}

// A browser's wheel turn in notches, away from the player positive like the desktop's: a notch
// scrolls some 100 pixels or 3 lines.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void* data) {
    auto* run = static_cast<WebRun*>(data);
    const double perNotch = event->deltaMode == DOM_DELTA_PIXEL ? 100.0 : event->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    run->fingers.move(run->toPixels(event->mouse.targetX, event->mouse.targetY));
    run->app.input().turnWheel(static_cast<float>(-event->deltaY / perNotch));
    return EM_TRUE;
}

// The key of the game for a browser key name, or false when the game does not read it.
bool gameKey(const char* key, platform::Key& out) {
    static const struct {
        const char* name;
        platform::Key key;
    } keys[] = {{"Escape", platform::Key::Escape}, {"ArrowLeft", platform::Key::Left}, {"ArrowRight", platform::Key::Right},
                {"ArrowUp", platform::Key::Up},    {"ArrowDown", platform::Key::Down}, {"Enter", platform::Key::Enter},
                {" ", platform::Key::Space},       {"Tab", platform::Key::Tab},        {"t", platform::Key::T},
                {"T", platform::Key::T},           {"h", platform::Key::H},            {"H", platform::Key::H},
                {"s", platform::Key::S},           {"S", platform::Key::S},            {"y", platform::Key::Y},
                {"Y", platform::Key::Y},           {"z", platform::Key::Z},            {"Z", platform::Key::Z},
                {"Control", platform::Key::Control}, {"Shift", platform::Key::Shift}};
    for (const auto& k : keys) {
        if (std::strcmp(key, k.name) == 0) {
            out = k.key;
            return true;
        }
    }
    return false;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebRun*>(data)->app.setVisible(!event->hidden);
    return EM_TRUE;
}

// The run the page's pagehide reaches (web_glue.js), which the html5 callbacks do not offer.
WebRun* pageRun = nullptr;

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto* run = static_cast<WebRun*>(data);
    platform::Key key;
    if (!gameKey(event->key, key)) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat) run->app.input().pressKey(key);
    if (type == EMSCRIPTEN_EVENT_KEYUP) run->app.input().releaseKey(key);
    return EM_TRUE;
}

// The canvas's CSS size follows the window's (style.css), so its size changes come as resizes.
EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebRun*>(data)->resized = true;
    return EM_FALSE;
}

void listen(WebRun& run) {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &run, EM_FALSE, onResize);
    emscripten_set_touchstart_callback(canvasId, &run, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvasId, &run, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvasId, &run, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvasId, &run, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvasId, &run, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvasId, &run, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvasId, &run, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(canvasId, &run, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(canvasId, &run, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &run, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &run, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(&run, EM_TRUE, onVisibility);
    pageRun = &run;
}

void frameCallback(void* data) { static_cast<WebRun*>(data)->frame(); }

}  // namespace

// Called by the page as it is left (web_glue.js): the game is hidden, and keeps itself.
extern "C" EMSCRIPTEN_KEEPALIVE void pyramidsPageHidden() {
    if (pageRun) pageRun->app.setVisible(false);
}

int runWeb(platform::App& app) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // an opaque canvas composites faster
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // On a dense screen (two or more device pixels to a CSS pixel) an edge's steps are too small to
    // see, while multisampling would shade and store four samples a pixel: a phone's fill rate and
    // a software renderer's frame go there. The desktop window draws without it too.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasId, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        web::announceFailure("This browser cannot draw the game: it has no WebGL 2.");
        return 1;
    }
    // Lives as long as the page; the loop below never hands control back to main.
    auto* run = new WebRun(app);
    if (!run->renderer.init()) {
        web::announceFailure("This browser's WebGL 2 cannot run the game's shaders.");
        return 1;
    }
    runningApp = &app;
    platform::setFilesChangedHook(web::persistFiles);
    web::attachStorage(app);
    web::attachProbe(app, run->frames, run->drawn);
    listen(*run);
    emscripten_set_main_loop_arg(frameCallback, run, 0, EM_TRUE);
    return 0;
}

}  // namespace gl
