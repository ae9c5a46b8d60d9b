#pragma once
// The first four lines of a level file, all the catalogue reads of it: the display name, the
// layer count and the first layer's rows and columns, from which the board's scale comes.
#include <optional>
#include <string>
#include <string_view>

namespace levels {

struct LevelHeader {
    std::string name;  // line 0 as it stands, a carriage return included
    int layers = 0;
    int rows = 0;
    int columns = 0;
};

// The scale of a board of `l` layers over a first layer of `w` columns and `h` rows, computed in
// float as the scale table gives it; nothing when the larger side falls outside the table (0 to 9).
std::optional<float> boardScale(float l, float w, float h);

// Reads a level file's header. Nothing, with the fault in `error`, when there are fewer than four
// lines, a count is not a number, or the first layer has no scale in the table.
std::optional<LevelHeader> readLevelHeader(std::string_view text, std::string& error);

}  // namespace levels
