#pragma once
// What the browser test may ask the running game, from the page's JavaScript through
// Module.ccall: frames run and drawn, the language and scene, objects by name and where they are on the
// page, the board's zoom, preference values. Read-only: nothing here changes the game. Browser build only.

namespace platform {
class App;
}

namespace gl::web {

// Points the page's queries at the app and its counts of frames run and drawn.
void attachProbe(platform::App& app, const int& run, const int& drawn);

}  // namespace gl::web
