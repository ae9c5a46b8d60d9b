#pragma once
// The level catalogue: every packaged level file of the two kinds, in file-number order, with
// its display name, the scale its board is shown at and whether the player has solved it.
//
// The catalogue is built by probing "Levels/d1", "Levels/d2", ... until a number is missing,
// then the same for "s". Only a file's first four lines are read: its name, its layer count and
// the rows and columns of its first layer, from which the scale comes. A file whose header the
// scale table cannot cover is logged and left out, and probing goes on with the next number, so
// after such a file an entry's index is no longer its file number minus one: go by `fileName`.
// The whole record, scratch values included, is what the settings file stores.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class App;
}

namespace levels {

// What both kinds of catalogue entry hold, in the order the settings file stores it.
struct LevelEntry {
    bool solved = false;      // won from the new-game screen
    float solveTime = 0.0f;   // never set by the game; stored as it is
    std::string levelName;    // the level file's first line, as it stands
    std::string fileName;     // inside "Levels/": the kind's letter and the file number ("d7")
    float size = 0.0f;        // the board's scale (the preview uses 0.7 times it)
};

// A double-sided level.
struct DualLevel : LevelEntry {
    static constexpr char fileLetter = 'd';
};

// A single-sided level.
struct SingleLevel : LevelEntry {
    static constexpr char fileLetter = 's';
};

// How reading one level file's header went.
enum class HeaderRead {
    Missing,     // no such resource: probing of this kind ends
    Unreadable,  // logged; the file is left out of the catalogue
    Read,        // currentName, currentLayers and currentSize now describe it
};

struct MahjongLevels {
    std::vector<DualLevel> DualLevels;
    std::vector<SingleLevel> SingleLevels;
    // Scratch values of the probing, carried by the settings file and read by nothing else:
    // they describe the last file read (the last single-sided one, if there is any).
    std::optional<std::string> currentName;
    int currentLayers = 0;
    int currentWidth = 0;   // never assigned
    int currentHeight = 0;  // never assigned
    float currentSize = 0.0f;

    // Builds both lists anew from the packaged level files.
    void initializeLevels(platform::App& app);
    // Reads the header of the level resource at `LevelName` ("Levels/d3").
    HeaderRead readCurrentLevel(platform::App& app, const std::string& LevelName);
    // Sets currentSize for `l` layers over a first layer of `w` columns and `h` rows; false, with
    // nothing changed, when the larger side falls outside the scale table (0 to 9).
    bool calcCurrentSize(float l, float w, float h);
};

// True when `name` is `letter` followed by one or more decimal digits: the only file names the
// catalogue ever puts together into a resource path.
bool isLevelFileName(std::string_view name, char letter);

}  // namespace levels
