/*
 * Measures how often random deals of level files can be cleared and prints the figures as text or
 * as a JSON array. The arguments are parsed in full first, so a bad one ends the run before any
 * file is read. Each file then goes through the same path: read into a pile, measured once over
 * random deals and once over the game's own winnable dealing, and printed. Results go to stdout
 * and complaints to stderr. A file that can't be read is skipped, but makes the exit code 1.
 */
#include "solve.h"

#include <cstdio>
#include <optional>

#include "board/deal_odds.h"
#include "board/level_file.h"
#include "platform/files.h"
#include "platform/quoted.h"
#include "platform/text_format.h"

namespace {

// The values used for options that are not given; they apply to all files of the run.
struct SolveOptions {
    std::vector<std::string> files;
    board::Mode mode = board::Mode::DoubleSided;
    int deals = 200;
    std::uint32_t seed = 1;
    // A long, but the option is read as an int, so the command line can't ask for more than an int
    // holds.
    long nodes = 200000;
    bool json = false;
};

// Options may stand before, between or after the files and still apply to all of them; when one is
// repeated, the last value wins. Empty after a fault, which has then already been reported.
std::optional<SolveOptions> parse(const std::vector<std::string>& args) {
    SolveOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the current one and moves the loop's own i onto it, so the
        // value isn't read again as a file name. With "--deals 50" i ends on "50". Nothing is
        // taken when the option comes last, and zero or a negative number is refused.
        const auto number = [&]() -> std::optional<int> {
            if (i + 1 >= args.size()) return std::nullopt;
            const std::optional<int> n = platform::parseInt(args[++i]);
            return n && *n > 0 ? n : std::nullopt;
        };
        std::optional<int> n;
        if (arg == "--single") {
            options.mode = board::Mode::SingleSided;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--deals" || arg == "--seed" || arg == "--nodes") {
            if (!(n = number())) {
                std::fprintf(stderr, "pyramids-levels solve: %s needs a positive number\n", arg.c_str());
                return std::nullopt;
            }
            if (arg == "--deals") options.deals = *n;
            // The number is above zero here, so the cast keeps its value.
            if (arg == "--seed") options.seed = static_cast<std::uint32_t>(*n);
            if (arg == "--nodes") options.nodes = *n;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "pyramids-levels solve: unknown option %s\n", arg.c_str());
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    if (options.files.empty()) {
        std::fprintf(stderr, "pyramids-levels solve: no level file given\n");
        return std::nullopt;
    }
    return options;
}

// Empty when the file can't be read or parsed; the reason has then gone to stderr, apart from the
// results.
std::optional<board::Pile> readPile(const std::string& path) {
    platform::ReadProblem problem;
    const std::optional<std::string> text = platform::readFileText(path, platform::readCap::levelFile, &problem);
    if (!text) {
        std::fprintf(stderr, "%s: the file %s\n", path.c_str(), problem.text.c_str());
        return std::nullopt;
    }
    std::string error;
    const std::optional<board::LevelFile> level = board::parseLevelFile(*text, error);
    if (!level) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return board::Pile(*level);
}

void print(const std::string& path, const board::Pile& pile, const board::DealOdds& odds,
           const board::WinnableDealing& dealing, bool json, bool last) {
    // The JSON gives shares as fractions with four decimals, the text line as percentages with
    // one: 0.925 appears as 0.9250 here and as 92.5 % below.
    if (json) {
        std::printf("  {\"file\": %s, \"blocks\": %d, \"layers\": %d, \"deals\": %d, \"won\": %d, \"lost\": %d, "
                    "\"unknown\": %d, \"winnable\": %.4f, \"winnableWithShuffles\": %.4f, \"medianMs\": %.4f, "
                    "\"slowestMs\": %.4f, \"keptShare\": %.4f, \"dealingsProved\": %d, \"dealingMedianMs\": %.4f, "
                    "\"dealingSlowestMs\": %.4f}%s\n",
                    platform::quoted(path).c_str(), pile.blockCount(), pile.layerCount(), odds.deals, odds.won,
                    odds.lost, odds.unknown, odds.winnable(), odds.winnableWithShuffles(), odds.medianMilliseconds(),
                    odds.slowestMilliseconds(), dealing.keptShare(), dealing.proved, dealing.medianMilliseconds(),
                    dealing.slowestMilliseconds(), last ? "" : ",");
        return;
    }
    std::printf("%s: %d blocks, %d layers, winnable %.1f %% (lost %d, unknown %d of %d), with shuffles %.1f %%, "
                "median %.3f ms, slowest %.3f ms; winnable dealing keeps %.1f %% of its deals, proved %d of %d, "
                "median %.3f ms, slowest %.3f ms\n",
                path.c_str(), pile.blockCount(), pile.layerCount(), 100.0 * odds.winnable(), odds.lost, odds.unknown,
                odds.deals, 100.0 * odds.winnableWithShuffles(), odds.medianMilliseconds(),
                odds.slowestMilliseconds(), 100.0 * dealing.keptShare(), dealing.proved, dealing.dealings,
                dealing.medianMilliseconds(), dealing.slowestMilliseconds());
}

}  // namespace

// Returns 2 for bad arguments, 1 when a file couldn't be read or parsed, otherwise 0. Poor odds
// don't change the code.
int solveLevels(const std::vector<std::string>& args) {
    const std::optional<SolveOptions> options = parse(args);
    if (!options) return 2;
    bool clean = true;
    // Printed only after the arguments have passed, so a usage error leaves stdout empty.
    if (options->json) std::printf("[\n");
    for (std::size_t i = 0; i < options->files.size(); ++i) {
        const std::string& path = options->files[i];
        const std::optional<board::Pile> pile = readPile(path);
        if (!pile) {
            clean = false;
            continue;
        }
        // Each file is given the same seed, not one carried on from the file before. The node
        // limit goes to this measurement alone; the one below takes no limit from the options.
        const board::DealOdds odds = board::measureDeals(*pile, options->mode, options->deals, options->seed, options->nodes);
        // The game's own dealing, with its bounds: how many deals it keeps and how long it takes.
        const board::WinnableDealing dealing =
            board::measureWinnableDealing(*pile, options->mode, options->deals, options->seed);
        print(path, *pile, odds, dealing, options->json, i + 1 == options->files.size());
    }
    if (options->json) std::printf("]\n");
    return clean ? 0 : 1;
}
