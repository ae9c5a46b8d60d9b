/*
 * Turns the argument list into an Options record and builds the usage, help and version texts. A
 * first pass looks only for a request for help, which wins over any mistake elsewhere. Otherwise a
 * second pass reads from left to right and stops at the first bad argument with a reason; a
 * repeated switch with a value keeps the last one. The check that joins two switches waits until
 * the loop is done, so their order does not matter.
 */
#include "launch/options.h"

#include "launch/build_revision.h"
#include "platform/text_format.h"

namespace launch {

namespace {

// The options of a command line that asks for help: only where the saved data is kept matters,
// for the help names that folder.
Options helpOnly(const std::vector<std::string>& args) {
    Options options;
    options.help = true;
    // The bound i + 1 skips a trailing --data-dir that has no value, and it also holds for an
    // empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--data-dir") options.dataDirectory = args[i + 1];
    }
    return options;
}

}  // namespace

// The list must not contain the program's own name, since the first element is already read as a
// switch and would be refused as unknown.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    // Asking for help is answered with the help, whatever else the command line holds.
    for (const std::string& arg : args) {
        // This also matches where a value is expected: "--level --help" prints the help and does
        // not look for a level of that name.
        if (arg == "--help" || arg == "-h") return helpOnly(args);
    }
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the value after the current switch and moves i onto it, so the loop's own
        // increment then steps past it. For "--level d3" at index 0 it returns element 1, and the
        // loop goes on at 2. A value is taken as it stands, even if it looks like a switch.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        std::optional<std::string> v;
        if (arg == "--version") {
            options.version = true;
        } else if (arg == "--single") {
            options.single = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--stats-over-board") {
            options.statsOverBoard = true;
        } else if (arg == "--scene" || arg == "--level" || arg == "--lang" || arg == "--data-dir" ||
                   arg == "--assets" || arg == "--frames" || arg == "--screenshot") {
            // Although i has moved on, arg is a reference bound to the switch's own element, so
            // the comparisons below still see the switch and not its value.
            if (!(v = value())) return std::nullopt;
            if (arg == "--scene") options.scene = *v;
            if (arg == "--level") options.level = *v;
            if (arg == "--lang") options.language = *v;
            if (arg == "--data-dir") options.dataDirectory = *v;
            if (arg == "--assets") options.assetsRoot = *v;
            if (arg == "--screenshot") options.screenshot = *v;
            if (arg == "--frames") {
                // Text that is no integer and negative numbers are refused alike. Zero is accepted
                // and equals the default, which means no limit.
                std::optional<int> n = platform::parseInt(*v);
                if (!n || *n < 0) {
                    error = "--frames needs a count, not \"" + *v + "\"";
                    return std::nullopt;
                }
                options.frames = *n;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Without a window and without a frame limit there would be no player to end the run, so
    // "--headless --frames 0" is refused just as a missing --frames is.
    if (options.headless && options.frames == 0) {
        error = "--headless needs --frames N, the number of frames to run";
        return std::nullopt;
    }
    return options;
}

// Returns a string literal, which lives as long as the program, so the caller has nothing to free.
const char* usage() {
    return "usage: pyramids [--scene NAME] [--level LEVEL [--single]] [--lang LANGUAGE]\n"
           "                [--data-dir DIR] [--assets DIR] [--fullscreen]\n"
           "                [--headless --frames N] [--screenshot FILE.png --frames N]\n"
           "                [--stats | --stats-over-board]\n"
           "       pyramids --help | --version\n";
}

// The folder is passed in, and an empty string stands for having none. The leading std::string
// matters: two character pointers cannot be joined with +.
std::string helpText(const std::string& dataDirectory) {
    return std::string("Mahjong Pyramids: a mahjong solitaire of double-sided piles.\n\n") + usage() +
           "\n"
           "  --scene NAME        open this scene (splash, mainmenu, newGame, Map, dualSideGame)\n"
           "  --level LEVEL       open a board: d1, s3, ... or a level file (--single: a single-sided one)\n"
           "  --lang LANGUAGE     speak this language (English, Russian, ...) instead of the desktop's\n"
           "                      or the one chosen in the main menu\n"
           "  --data-dir DIR      keep the saved games and preferences in DIR\n"
           "  --assets DIR        read the game's resources from DIR, not ../share/pyramids beside the game\n"
           "  --fullscreen        fill the screen\n"
           "  --headless          run without a window for --frames N frames\n"
           "  --screenshot FILE   save the picture after --frames N frames as a PNG\n"
           "  --stats             draw every frame whole; print frames per second and the split of a frame\n"
           "  --stats-over-board  the same, but a still board is copied from the picture kept of it, as\n"
           "                      while only the interface moves\n"
           "  --help, --version   print this help or the version and stop\n"
           "\n"
           "Saved data ($XDG_DATA_HOME/pyramids, else ~/.local/share/pyramids, or --data-dir):\n  " +
           (dataDirectory.empty() ? std::string("none (neither XDG_DATA_HOME nor HOME is set)") : dataDirectory) +
           "\n";
}

std::string versionText() { return std::string("pyramids ") + PYRAMIDS_VERSION + " (" + PYRAMIDS_REVISION + ")"; }

}  // namespace launch
