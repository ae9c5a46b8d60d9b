#pragma once
// The game in progress, kept in the data directory + "/game.json" so that it survives the page or
// the window closing: which level and game it is (a deal of the day with its day), the pile (its
// cells at the last deal, the tile of every block of that deal, the side facing the player), the
// shuffles left, the clock and the undo and redo lists. The game rewrites it after every move and
// when it is hidden, and removes it once the game is decided or left; the main menu offers it back
// with "Continue".
//
// The pile is stored as the last deal plus the pairs taken since, so that taking it back replays
// the removals and a file whose pairs do not fit its deal is refused whole. A kept game whose
// level file changed (its digest differs) or is gone, or a file that is not such a game, is not
// offered: one log line, the file moved aside as "game.json.bad", the menu as usual.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/pile.h"
#include "catalogue/level_statistics.h"

namespace platform {
class App;
class DataDirectory;
class Log;
}  // namespace platform

namespace levels {

struct KeptGame {
    using Pair = std::array<int, 2>;

    // --- the game ---
    BoardKind kind = BoardKind::DoubleSided;
    std::string levelFile;    // the file name under "Levels/": "d12"
    std::string levelDigest;  // levelDigest() of that file's text when the game was dealt
    int levelNumber = 0;      // a free game's entry in its catalogue list
    bool campaign = false;
    int campaignLevel = 0;    // a campaign game's position on the map
    float scale = 1.0f;       // the board's scale
    bool nightSkin = false;
    std::optional<int> dailyDay;  // a deal of the day's UTC day, which its result counts for

    // --- the board ---
    std::vector<int> firstTiles;  // the game's first deal, by block number: trying the deal again
    std::string dealtCells;       // the pile's cells at the last deal (board::Pile::cellDigits)
    std::vector<int> tiles;       // the last deal's tiles, by block number
    board::Side facing = board::Side::Front;
    int shuffles = 3;
    float seconds = 0.0f;      // the clock: time played
    std::vector<Pair> taken;   // the pairs taken since the last deal, oldest first (undo)
    std::vector<Pair> undone;  // the pairs put back, the next to take again last (redo)

    bool operator==(const KeptGame&) const = default;
};

// The digest of a level file's text that tells a changed file.
std::string levelDigest(std::string_view levelText);

std::string keptGameToText(const KeptGame& game);
// The game a file's text holds; nothing, with the first fault in `error`, when it holds none.
std::optional<KeptGame> keptGameFromText(std::string_view text, std::string& error);

// The pile of `game`, built on `level` (a pile fresh from its level file): the last deal with the
// pairs since taken out, turned to the kept side. Nothing, with the fault in `error`, when the
// game does not fit the level (another shape, a pair that is not one or not on the board).
std::optional<board::Pile> keptPile(const KeptGame& game, board::Pile level, std::string& error);

// The file that holds the game in progress.
class KeptGameFile {
public:
    // The file "game.json" of `directory`; a directory that is not usable keeps nothing, one this
    // app may not write to writes, removes and moves aside nothing. Both must outlive it.
    KeptGameFile(platform::DataDirectory& directory, platform::Log& log);

    // The kept game, when there is one that still fits its level (read from `app`'s resources).
    // A damaged or stale file is logged and moved aside.
    std::optional<KeptGame> offer(platform::App& app);
    // Replaces the kept game, atomically.
    void write(const KeptGame& game) const;
    // Forgets the kept game.
    void remove() const;

    const std::string& path() const { return path_; }

private:
    void refuse(const std::string& fault);
    bool mayWrite() const;

    std::string path_;
    platform::DataDirectory* directory_;
    platform::Log* log_;
    bool keptInPlace_ = false;  // a file that could not be moved aside is never written over
};

// The game the next game scene takes back instead of dealing one: set by "Continue" and by
// trying a deal again, taken by the game scene as it starts.
struct GameToResume {
    static inline std::optional<KeptGame> next;
    // True when `next` is a deal played again from the start: a game of its own in the statistics.
    static inline bool playedAgain = false;
};

}  // namespace levels
