#pragma once
// The browser run: the renderer and the sound around one App on the page's canvas, one frame per
// animation frame of the page. Browser build only.

namespace platform {
class App;
}

namespace gl {

// Starts the page's frame loop; it does not return while the game runs (the App, on main's stack,
// stays alive). Returns 1 when the canvas has no WebGL2, after telling the page why.
int runWeb(platform::App& app);

}  // namespace gl
