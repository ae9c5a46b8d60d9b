/*
 * Reads a level's text into layers of cells and stops at the first fault with a reason. The text
 * is a name line and a layer count, then for each layer its rows, columns and shift type on a line
 * each, followed by its rows of digits. One cursor walks these lines in order and writes faults
 * into the caller's error text. Sizes are checked against the text before memory is taken for
 * them.
 */
#include "board/level_file.h"

#include "platform/quoted.h"
#include "platform/text_format.h"

namespace board {

// What follows the last line break is a line too, even when empty: "a\n" gives "a" and "". The
// result therefore holds at least one line. The views point into `text`, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

namespace {

struct Cursor {
    const std::vector<std::string_view>& lines;
    std::size_t next = 0;
    std::string& error;

    bool fail(std::size_t line, const std::string& what) {
        error = "line " + std::to_string(line + 1) + ": " + what;
        return false;
    }
    // Reads the next line as a number of zero or more and steps past it. On failure neither `out`
    // nor `next` changes.
    bool number(const char* what, int& out) {
        if (next >= lines.size()) return fail(next, "the file ends where " + std::string(what) + " should be");
        std::optional<int> value = platform::parseInt(lines[next]);
        if (!value) return fail(next, std::string(what) + " is not a number: " + platform::quoted(lines[next]));
        if (*value < 0) return fail(next, std::string(what) + " is negative");
        out = *value;
        ++next;
        return true;
    }
};

}  // namespace

std::optional<LevelFile> parseLevelFile(std::string_view text, std::string& error) {
    const std::vector<std::string_view> lines = splitLines(text);
    Cursor cursor{lines, 1, error};
    LevelFile level;
    level.name = std::string(lines[0]);
    int layerCount = 0;
    if (!cursor.number("the layer count", layerCount)) return std::nullopt;
    if (layerCount < 1) {
        cursor.fail(1, "a level needs at least one layer");
        return std::nullopt;
    }
    // Every layer takes at least three lines, so a count beyond that cannot be honest.
    if (static_cast<std::size_t>(layerCount) > lines.size()) {
        cursor.fail(1, "the file is too short for " + std::to_string(layerCount) + " layers");
        return std::nullopt;
    }
    level.layers.resize(static_cast<std::size_t>(layerCount));
    for (LevelLayer& layer : level.layers) {
        if (!cursor.number("the row count", layer.rows) || !cursor.number("the column count", layer.columns) ||
            !cursor.number("the shift type", layer.shift)) {
            return std::nullopt;
        }
        // Makes sure that the row lines read below exist.
        if (cursor.next + static_cast<std::size_t>(layer.rows) > lines.size()) {
            cursor.fail(lines.size() - 1, "the file ends before the " + std::to_string(layer.rows) + " rows of a layer");
            return std::nullopt;
        }
        // Every row is measured before the grid is made, so the grid never outgrows the text.
        for (int z = 0; z < layer.rows; ++z) {
            const std::size_t line = cursor.next + static_cast<std::size_t>(z);
            // Only a row that is too short is refused; characters beyond the columns are ignored,
            // so with 4 columns "01102" reads as 0110.
            if (lines[line].size() < static_cast<std::size_t>(layer.columns)) {
                cursor.fail(line, "the row has " + std::to_string(lines[line].size()) + " cells, the layer " +
                                      std::to_string(layer.columns) + " columns");
                return std::nullopt;
            }
        }
        layer.cells = LayerGrid(layer.rows, layer.columns);
        for (int z = 0; z < layer.rows; ++z, ++cursor.next) {
            const std::string_view row = lines[cursor.next];
            for (int x = 0; x < layer.columns; ++x) {
                const char c = row[static_cast<std::size_t>(x)];
                if (c < '0' || c > '9') {
                    cursor.fail(cursor.next, "cell " + std::to_string(x + 1) + " is not a digit");
                    return std::nullopt;
                }
                layer.cells(z, x) = c - '0';
                // Other digits are kept in the grid but do not count as blocks.
                if (c == '1') ++level.blockCount;
            }
        }
    }
    // Tiles are dealt in pairs, so an odd block would have no partner. A level without blocks
    // passes this test.
    if (level.blockCount % 2 != 0) {
        error = "the level has an odd number of blocks (" + std::to_string(level.blockCount) + ")";
        return std::nullopt;
    }
    return level;
}

}  // namespace board
