// pyramids-levels: looks at level files with the game's own reader and removal rules.
//   pyramids-levels free FILE        the free blocks of each side, as one line of JSON
//   pyramids-levels check FILE...    a summary of each file and every fault found in it
//   pyramids-levels solve FILE...    how often random deals of each can be cleared (solve.h)
#include <cstdio>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "board/pile.h"
#include "platform/files.h"
#include "platform/quoted.h"
#include "solve.h"

namespace {

struct Cell {
    int x, y, z;
};

struct FreeCells {
    std::vector<Cell> front, back;
};

// Every block of the pile in block-number order (layer, row, column), sorted by the side it is
// free from; a block free from both sides is listed on both.
FreeCells freeCells(const board::Pile& pile) {
    FreeCells cells;
    for (int n = 0; n < pile.dealtCount(); ++n) {
        const board::Cell c = pile.cellOf(n);
        if (pile.freeFromFront(c.x, c.y, c.z)) cells.front.push_back({c.x, c.y, c.z});
        if (pile.freeFromBack(c.x, c.y, c.z)) cells.back.push_back({c.x, c.y, c.z});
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
    std::fputs("usage: pyramids-levels free FILE\n       pyramids-levels check FILE...\n"
               "       pyramids-levels solve FILE... [--single] [--deals N] [--seed S] [--nodes N] [--json]\n",
               stderr);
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
    const std::optional<board::LevelFile> file = board::parseLevelFile(*text, error);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const FreeCells cells = freeCells(board::Pile(*file));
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
    const board::Pile pile(*file);
    const FreeCells cells = freeCells(pile);
    std::string name = file->name;
    if (!name.empty() && name.back() == '\r') name.pop_back();
    std::printf("%s: %s, %d layers, %d blocks (%s), free from the front %zu, from the back %zu\n",
                path.c_str(), platform::quoted(name).c_str(), pile.layerCount(), pile.blockCount(),
                pile.blockCount() % 2 == 0 ? "even" : "odd", cells.front.size(), cells.back.size());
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
    if (!args.empty() && args[0] == "solve") return solveLevels({args.begin() + 1, args.end()});
    return usage();
}
