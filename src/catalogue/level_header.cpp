#include "catalogue/level_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/quoted.h"
#include "platform/text_format.h"

namespace levels {

namespace {

// By the larger side k of the first layer: base[k] for one layer, step[k] less for each layer
// after the first. Sides of 0 and 1 have no scale.
constexpr std::array<float, 10> scaleBase = {0.0f, 0.0f, 2.9f, 1.98f, 1.49f, 1.2f, 1.0f, 0.86f, 0.75f, 0.68f};
constexpr std::array<float, 10> scaleStep = {0.0f,   0.0f,   0.117f, 0.062f, 0.035f,
                                             0.024f, 0.018f, 0.014f, 0.011f, 0.01f};

// The first `count` lines, cut at line feeds only; fewer when the text has fewer.
std::vector<std::string_view> firstLines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (lines.size() < count) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<float> boardScale(float l, float w, float h) {
    const float larger = std::max(w, h);
    if (!(larger > -1.0f && larger < 10.0f)) return std::nullopt;
    const auto k = static_cast<std::size_t>(static_cast<int>(larger));
    // trunc in float keeps a huge layer count clear of integer overflow.
    return scaleBase[k] - scaleStep[k] * (std::trunc(l) - 1.0f);
}

std::optional<LevelHeader> readLevelHeader(std::string_view text, std::string& error) {
    const std::vector<std::string_view> lines = firstLines(text, 4);
    if (lines.size() < 4) {
        error = "the header has " + std::to_string(lines.size()) + " of its 4 lines";
        return std::nullopt;
    }
    const char* const names[] = {"the layer count", "the row count", "the column count"};
    int numbers[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<int> number = platform::parseInt(lines[i + 1]);
        if (!number) {
            error = "line " + std::to_string(i + 2) + ", " + names[i] + ", is not a number: " +
                    platform::quoted(lines[i + 1]);
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    const LevelHeader header{std::string(lines[0]), numbers[0], numbers[1], numbers[2]};
    if (!boardScale(static_cast<float>(header.layers), static_cast<float>(header.columns),
                    static_cast<float>(header.rows))) {
        error = "the first layer of " + std::to_string(header.rows) + " rows and " + std::to_string(header.columns) +
                " columns is outside the scale table (0 to 9)";
        return std::nullopt;
    }
    return header;
}

}  // namespace levels
