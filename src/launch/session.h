#pragma once
// What the game sets up once per process before its first scene, and the maintainers' direct
// entry into one board (`--level`), shared by the executable, the tools and the scene tests.
#include <string>

namespace platform {
class App;
}

namespace launch {

// Makes the game's components known to scene files, binds the texts to the app and words its
// notice that progress is not saved.
void prepareGame(platform::App& app);

// Builds the level catalogue and reads the settings file over it, as the level screens do.
void loadCatalogue(platform::App& app);

// Chooses the board of a direct game: a packaged level ("d3", "s2", whose letter gives the kind,
// whatever `single` says) from the catalogue, or the path of any level file (single-sided when
// `single`), served as "Levels/d0" (or "s0") and never saved into the catalogue.
// False with a one-line reason when the level is neither.
bool chooseLevel(platform::App& app, const std::string& level, bool single, std::string& error);

}  // namespace launch
