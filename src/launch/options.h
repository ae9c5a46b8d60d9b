#pragma once
// The command line of the game: which scene to open, which board, where the player's data lives,
// and the maintainers' switches for screenshots and statistics.
#include <optional>
#include <string>
#include <vector>

#include "ui/scene_names.h"

namespace launch {

struct Options {
    std::string scene = ui::scenes::Splash;  // --scene NAME
    std::optional<std::string> level;    // --level d1 | s3 | PATH
    bool single = false;                 // --single
    std::optional<std::string> language; // --lang NAME
    std::optional<std::string> dataDirectory;  // --data-dir DIR
    std::string assetsRoot;              // --assets DIR (default: share/pyramids beside bin/)
    bool headless = false;               // --headless: no window, run `frames` frames
    int frames = 0;                      // --frames N (0: until the player quits)
    std::optional<std::string> screenshot;  // --screenshot FILE.png
    bool fullscreen = false;             // --fullscreen
    bool stats = false;                  // --stats
    bool statsOverBoard = false;         // --stats-over-board: --stats, the still board kept
    bool help = false;                   // --help, -h: print the help and stop
    bool version = false;                // --version: print the version and stop
};

// Reads argv. On a malformed command line returns nothing and sets `error` to a one-line reason;
// one that asks for help (--help, -h) gets it whatever else it holds.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage lines, printed after a bad command line and at the top of the help.
const char* usage();

// The help for --help: the usage, what each switch does and where the player's data is kept.
std::string helpText(const std::string& dataDirectory);

// "pyramids VERSION (git REVISION)", or "(not built from git)" when the sources had no history.
std::string versionText();

}  // namespace launch
