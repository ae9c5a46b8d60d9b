#include "backend/gl/web_probe.h"

#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/app.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/view_zoom.h"

namespace gl::web {

namespace {

platform::App* probed = nullptr;
const int* framesRun = nullptr;
const int* framesDrawn = nullptr;

// The `index`-th active object of that name in tree order, or nullptr.
platform::GameObject* nth(const char* name, int index) {
    platform::GameObject* found = nullptr;
    probed->scene().visit([&](platform::GameObject& o) {
        if (o.name == name && index-- == 0) found = &o;
        return found == nullptr;
    });
    return found;
}

}  // namespace

void attachProbe(platform::App& app, const int& run, const int& drawn) {
    probed = &app;
    framesRun = &run;
    framesDrawn = &drawn;
}

}  // namespace gl::web

extern "C" {

// Frames run since the page loaded, drawn or not.
EMSCRIPTEN_KEEPALIVE int pyramids_frames() { return gl::web::framesRun ? *gl::web::framesRun : 0; }

// Frames drawn since the page loaded: a still screen draws none.
EMSCRIPTEN_KEEPALIVE int pyramids_drawn() { return gl::web::framesDrawn ? *gl::web::framesDrawn : 0; }

// The device language the game plays in ("Portuguese").
EMSCRIPTEN_KEEPALIVE const char* pyramids_language() { return gl::web::probed ? gl::web::probed->language().c_str() : ""; }

// The scene being shown.
EMSCRIPTEN_KEEPALIVE const char* pyramids_scene() { return gl::web::probed ? gl::web::probed->scene().name().c_str() : ""; }

// How many active objects bear that name.
EMSCRIPTEN_KEEPALIVE int pyramids_count(const char* name) {
    if (!gl::web::probed) return 0;
    int count = 0;
    gl::web::probed->scene().visit([&](platform::GameObject& o) {
        if (o.name == name) ++count;
        return true;
    });
    return count;
}

// Where the `index`-th active object of that name appears (through the camera's zoom), as "x y"
// in CSS pixels from the canvas's top left; empty when there is no such object or no camera.
EMSCRIPTEN_KEEPALIVE const char* pyramids_locate(const char* name, int index) {
    static std::string answer;
    answer.clear();
    if (!gl::web::probed) return "";
    platform::App& app = *gl::web::probed;
    const platform::GameObject* object = gl::web::nth(name, index);
    const platform::GameObject* camera = app.scene().firstCamera();
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (!object || !camera || cssWidth <= 0.0) return "";
    const glm::vec2 screen = app.screenSize();
    const glm::vec2 p = platform::shownAt(*camera, *object, screen);
    const double scale = cssWidth / screen.x;
    answer = std::to_string(p.x * scale) + " " + std::to_string((screen.y - p.y) * scale);
    return answer.c_str();
}

// Every block on the board, one a line: its name (which holds its tile), where it appears as in
// pyramids_locate, then its signs: "free" (the free-block mark), "hint", "focus" (the keys' ring)
// and "select".
EMSCRIPTEN_KEEPALIVE const char* pyramids_blocks() {
    static std::string answer;
    answer.clear();
    if (!gl::web::probed) return "";
    gl::web::probed->scene().visit([&](platform::GameObject& o) {
        if (o.tag != "block") return true;
        // A block's name is its own (it holds the block's number).
        answer += o.name + " " + pyramids_locate(o.name.c_str(), 0) + (o.findChild("mark") ? " free" : "") +
                  (o.findChild("hint") ? " hint" : "") + (o.findChild("focus") ? " focus" : "") +
                  (o.findChild("select") ? " select" : "") + "\n";
        return true;
    });
    return answer.c_str();
}

// The scale of the first camera's zoom (1 when it shows everything as framed).
EMSCRIPTEN_KEEPALIVE double pyramids_zoom() {
    const platform::GameObject* camera = gl::web::probed ? gl::web::probed->scene().firstCamera() : nullptr;
    return camera ? camera->camera->zoom.scale : 1.0;
}

// The preference's integer, 0 when absent.
EMSCRIPTEN_KEEPALIVE int pyramids_pref(const char* key) { return gl::web::probed ? gl::web::probed->prefs().getInt(key) : 0; }

}  // extern "C"
