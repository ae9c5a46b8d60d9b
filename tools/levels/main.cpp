// pyramids-levels: looks at level files with the game's own reader and removal rules.
//   pyramids-levels free FILE        the free blocks of each side, as one line of JSON
//   pyramids-levels check FILE...    a summary of each file and every fault found in it
#include <cstdio>
#include <string>
#include <vector>

#include "board/current_level.h"
#include "board/level_file.h"
#include "platform/app.h"
#include "platform/files.h"

namespace {

struct Cell {
    int x, y, z;
};

struct FreeCells {
    std::vector<Cell> front, back;
};

// Every block of the board in block-number order (layer, row, column), sorted by the side it is
// free from; a block free from both sides is listed on both.
FreeCells freeCells(const board::currentLevel& level) {
    FreeCells cells;
    for (int y = 0; y < level.LayerCount; ++y) {
        const board::LayerGrid& grid = level.LevelMatrix[static_cast<std::size_t>(y)];
        for (int z = 0; z < level.LayerZ[static_cast<std::size_t>(y)]; ++z) {
            for (int x = 0; x < level.LayerX[static_cast<std::size_t>(y)]; ++x) {
                if (grid(z, x) != 1) continue;
                if (level.checkRemoveFromFront(x, y, z)) cells.front.push_back({x, y, z});
                if (level.checkRemoveFromBack(x, y, z)) cells.back.push_back({x, y, z});
            }
        }
    }
    return cells;
}

std::string json(const std::vector<Cell>& cells) {
    std::string out = "[";
    for (const Cell& c : cells) {
        if (out.size() > 1) out += ",";
        out.append("[").append(std::to_string(c.x)).append(",").append(std::to_string(c.y));
        out.append(",").append(std::to_string(c.z)).append("]");
    }
    return out + "]";
}

int usage() {
    std::fputs("usage: pyramids-levels free FILE\n       pyramids-levels check FILE...\n", stderr);
    return 2;
}

int printFree(const std::string& path) {
    platform::ReadProblem problem;
    std::optional<std::string> text = platform::readFileText(path, platform::readCap::levelFile, &problem);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.text.c_str());
        return 1;
    }
    std::string error;
    if (!board::parseLevelFile(*text, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    platform::App app(platform::AppConfig{});
    board::currentLevel level(app.scene());
    level.readLevel(path, *text);
    const FreeCells cells = freeCells(level);
    std::printf("{\"front\": %s, \"back\": %s}\n", json(cells.front).c_str(), json(cells.back).c_str());
    return 0;
}

// One line per file; false when the file has a fault.
bool check(const std::string& path) {
    platform::ReadProblem problem;
    std::optional<std::string> text = platform::readFileText(path, platform::readCap::levelFile, &problem);
    if (!text) {
        std::printf("%s: fault: the file %s\n", path.c_str(), problem.text.c_str());
        return false;
    }
    std::string error;
    std::optional<board::LevelFile> file = board::parseLevelFile(*text, error);
    if (!file) {
        std::printf("%s: fault: %s\n", path.c_str(), error.c_str());
        return false;
    }
    platform::App app(platform::AppConfig{});
    board::currentLevel level(app.scene());
    level.readLevel(path, *text);
    const FreeCells cells = freeCells(level);
    std::string name = file->name;
    if (!name.empty() && name.back() == '\r') name.pop_back();
    std::printf("%s: \"%s\", %d layers, %d blocks (%s), free from the front %zu, from the back %zu\n",
                path.c_str(), name.c_str(), level.LayerCount, level.blocksCount,
                level.blocksCount % 2 == 0 ? "even" : "odd", cells.front.size(), cells.back.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "free") return printFree(args[1]);
    if (args.size() >= 2 && args[0] == "check") {
        bool clean = true;
        for (std::size_t i = 1; i < args.size(); ++i) clean = check(args[i]) && clean;
        return clean ? 0 : 1;
    }
    return usage();
}
