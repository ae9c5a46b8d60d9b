/*
 * Keeps a game as JSON and offers it again once it proves to fit its level. offer reads the file,
 * has keptGameFromText check the fields, compares the digest with the packaged level and has
 * keptPile replay the taken pairs. A file that is there but fails one of these steps goes to
 * refuse, which moves it aside. If it cannot be moved, keptInPlace_ is set, and mayWrite then
 * holds back both write and remove.
 */
#include "catalogue/kept_game.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "board/level_file.h"
#include "catalogue/mahjong_levels.h"
#include "platform/app.h"
#include "platform/data_directory.h"
#include "platform/files.h"
#include "platform/json_reading.h"
#include "platform/log.h"

namespace levels {

namespace {

// Reads the member `key`, which must be there.
template <typename T>
bool need(platform::JsonFields& fields, std::string_view key, T& out) {
    // When the reader already holds a fault, the short circuit skips fail, so the missing key is
    // not reported on top of it.
    if (!fields.find(key)) return fields.ok() && fields.fail(key, "is missing");
    return fields.read(key, out);
}

bool readPairs(platform::JsonFields& fields, std::string_view key, std::vector<KeptGame::Pair>& out) {
    std::vector<std::vector<int>> lists;
    if (!need(fields, key, lists)) return false;
    out.clear();
    for (const std::vector<int>& list : lists) {
        // takePair and keptGameToText index both numbers of a pair, so the length is settled here.
        // Whether the numbers are blocks of the board is left to takePair.
        if (list.size() != 2) return fields.fail(key, "must hold pairs of two block numbers");
        out.push_back({list[0], list[1]});
    }
    return true;
}

// An empty list passes; keptPile compares the lengths with the level's block count.
bool validTiles(const std::vector<int>& tiles) {
    for (int tile : tiles) {
        if (tile < 1 || tile > board::Pile::maxTile) return false;
    }
    return true;
}

// Takes the pair out of `pile` when both are blocks of its deal on the board, of one tile.
bool takePair(board::Pile& pile, const KeptGame::Pair& pair) {
    for (int number : pair) {
        // The range is tested first, so present is asked only about numbers of this deal.
        if (number < 0 || number >= pile.dealtCount() || !pile.present(number)) return false;
    }
    // A pair such as 5 and 5 passes the loop above and matches its own tile, so it has to be ruled
    // out by number.
    if (pair[0] == pair[1] || pile.tile(pair[0]) != pile.tile(pair[1])) return false;
    // Both blocks are checked before either is removed, so a refused pair leaves the pile as it
    // was.
    for (int number : pair) {
        const board::Cell c = pile.cellOf(number);
        pile.removeBlock(c.x, c.y, c.z);
    }
    return true;
}

}  // namespace

std::string levelDigest(std::string_view levelText) {
    // FNV-1a: a changed file, not a forged one, is what it tells apart.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : levelText) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // same file would get another digest there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string keptGameToText(const KeptGame& game) {
    const auto pairs = [](const std::vector<KeptGame::Pair>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const KeptGame::Pair& pair : list) out.push_back({pair[0], pair[1]});
        return out;
    };
    nlohmann::json document = {
        {"level", game.levelFile},
        {"kind", game.kind == BoardKind::SingleSided ? "single" : "double"},
        {"digest", game.levelDigest},
        {"number", game.levelNumber},
        {"campaign", game.campaign},
        {"campaignLevel", game.campaignLevel},
        {"scale", game.scale},
        {"night", game.nightSkin},
        {"firstTiles", game.firstTiles},
        {"dealtCells", game.dealtCells},
        {"tiles", game.tiles},
        {"side", game.facing == board::Side::Back ? "back" : "front"},
        {"shuffles", game.shuffles},
        {"seconds", game.seconds},
        {"taken", pairs(game.taken)},
        {"undone", pairs(game.undone)},
    };
    if (game.dailyDay) document["dailyDay"] = *game.dailyDay;
    // Written compactly on one line. The replace handler swaps invalid UTF-8 for a replacement
    // character, where the default handler would throw.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<KeptGame> keptGameFromText(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> document = platform::parseJsonData(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    KeptGame game;
    std::string kind, side;
    platform::JsonFields fields(*document, error);
    // The chain stops at the first field that fails, so the error speaks of that one.
    if (!need(fields, "level", game.levelFile) || !need(fields, "kind", kind) || !need(fields, "digest", game.levelDigest) ||
        !need(fields, "number", game.levelNumber) || !need(fields, "campaign", game.campaign) ||
        !need(fields, "campaignLevel", game.campaignLevel) || !need(fields, "scale", game.scale) ||
        !need(fields, "night", game.nightSkin) || !need(fields, "firstTiles", game.firstTiles) ||
        !need(fields, "dealtCells", game.dealtCells) || !need(fields, "tiles", game.tiles) || !need(fields, "side", side) ||
        !need(fields, "shuffles", game.shuffles) || !need(fields, "seconds", game.seconds) ||
        !readPairs(fields, "taken", game.taken) || !readPairs(fields, "undone", game.undone)) {
        return std::nullopt;
    }
    // Only a deal of the day has its day; a file written before there was one has none.
    if (fields.find("dailyDay")) {
        int day = 0;
        if (!fields.read("dailyDay", day)) return std::nullopt;
        game.dailyDay = day;
    }
    const auto refused = [&](std::string_view key, const std::string& what) {
        fields.fail(key, what);
        return std::nullopt;
    };
    if (kind != "double" && kind != "single") return refused("kind", "must be \"double\" or \"single\"");
    game.kind = kind == "single" ? BoardKind::SingleSided : BoardKind::DoubleSided;
    if (side != "front" && side != "back") return refused("side", "must be \"front\" or \"back\"");
    game.facing = side == "back" ? board::Side::Back : board::Side::Front;
    // The kind has to be settled before this, as it picks the letter the file name is checked
    // against.
    if (!isLevelFileName(game.levelFile, game.kind == BoardKind::SingleSided ? 's' : 'd')) {
        return refused("level", "must name a level file of its kind");
    }
    if (game.shuffles < 0 || game.shuffles > 3) return refused("shuffles", "must be 0 to 3");
    // The finite test is needed beside the comparison: infinity is not below 0, and NaN compares
    // false.
    if (!std::isfinite(game.seconds) || game.seconds < 0.0f) return refused("seconds", "must not be below 0");
    if (!std::isfinite(game.scale) || game.scale <= 0.0f) return refused("scale", "must be above 0");
    if (!validTiles(game.firstTiles) || !validTiles(game.tiles)) {
        return refused("tiles", "must be tile numbers from 1 to " + std::to_string(board::Pile::maxTile));
    }
    return game;
}

// Works on its own copy of the level's pile: sets the kept cells, deals the tiles, then removes
// the taken pairs in their order, which gives the board as it was left.
std::optional<board::Pile> keptPile(const KeptGame& game, board::Pile level, std::string& error) {
    // The first deal is only counted here; the board itself is dealt from `tiles`.
    if (static_cast<int>(game.firstTiles.size()) != level.blockCount()) {
        error = "its first deal has " + std::to_string(game.firstTiles.size()) + " tiles for the level's " +
                std::to_string(level.blockCount()) + " blocks";
        return std::nullopt;
    }
    if (!level.setCellDigits(game.dealtCells)) {
        error = "its cells are not those of the level";
        return std::nullopt;
    }
    if (static_cast<int>(game.tiles.size()) != level.blockCount()) {
        error = "its deal has " + std::to_string(game.tiles.size()) + " tiles for " + std::to_string(level.blockCount()) +
                " blocks";
        return std::nullopt;
    }
    level.deal(game.tiles);
    for (const KeptGame::Pair& pair : game.taken) {
        if (!takePair(level, pair)) {
            error = "a pair it took is not a pair on its board";
            return std::nullopt;
        }
    }
    // The pairs to take again must each be a pair on the board, in the order redo takes them.
    board::Pile redone = level;
    // The undone pairs are back on the board, so this trial runs on the copy and `level` keeps
    // them. With A then B in the list, B is taken first and A after it.
    for (auto pair = game.undone.rbegin(); pair != game.undone.rend(); ++pair) {
        if (!takePair(redone, *pair)) {
            error = "a pair to take again is not a pair on its board";
            return std::nullopt;
        }
    }
    level.facing = game.facing;
    return level;
}

// An unusable directory leaves the path empty, which offer and mayWrite both test for. The
// directory and the log are held by pointer and must outlive this object.
KeptGameFile::KeptGameFile(platform::DataDirectory& directory, platform::Log& log)
    : path_(directory.usable() ? directory.path() + "/game.json" : std::string()), directory_(&directory), log_(&log) {}

bool KeptGameFile::mayWrite() const { return !path_.empty() && !keptInPlace_ && directory_->mayWrite(); }

std::optional<KeptGame> KeptGameFile::offer(platform::App& app) {
    if (path_.empty()) return std::nullopt;
    platform::ReadProblem problem;
    const std::optional<std::string> text = platform::readFileText(path_, platform::readCap::playerFile, &problem);
    if (!text) {
        // Having no kept game is the ordinary case and is not logged.
        if (problem.kind != platform::ReadProblem::Kind::missing) refuse("the kept game " + problem.text);
        return std::nullopt;
    }
    std::string error;
    std::optional<KeptGame> game = keptGameFromText(*text, error);
    if (!game) {
        refuse("damaged kept game: " + error);
        return std::nullopt;
    }
    const std::string levelPath = "Levels/" + game->levelFile;
    const std::optional<std::string> levelText = app.resources().loadText(levelPath);
    if (!levelText) {
        refuse("the kept game's level " + levelPath + " is gone");
        return std::nullopt;
    }
    // Block numbers and cells mean something only on the level they were saved from, so a changed
    // file is refused even if the game might still fit it.
    if (levelDigest(*levelText) != game->levelDigest) {
        refuse("the kept game's level " + levelPath + " has changed since");
        return std::nullopt;
    }
    const std::optional<board::LevelFile> level = board::parseLevelFile(*levelText, error);
    // The pile built here is a trial and is thrown away; the caller gets the game's record and not
    // a board.
    if (!level || !keptPile(*game, board::Pile(*level), error)) {
        refuse("the kept game does not fit its level " + levelPath + ": " + error);
        return std::nullopt;
    }
    return game;
}

void KeptGameFile::write(const KeptGame& game) const {
    if (!mayWrite()) return;
    if (!directory_->write(path_, keptGameToText(game))) log_->write(path_ + ": could not keep the game");
}

void KeptGameFile::remove() const {
    if (mayWrite() && !platform::removeFile(path_)) log_->write(path_ + ": could not remove the kept game");
}

void KeptGameFile::refuse(const std::string& fault) {
    // Asked first, so that a run that may not write does not move the file either.
    if (!mayWrite()) {
        log_->write(path_ + ": " + fault + "; not offered, and left where it is, as this run saves nothing");
    } else if (platform::keepAside(path_)) {
        log_->write(path_ + ": " + fault + "; not offered, moved aside to " + path_ + ".bad");
    } else {
        // From here on mayWrite is false for this object, so a later write cannot replace the file
        // that was refused. After a successful move the path is free, and keeping games goes on.
        keptInPlace_ = true;
        directory_->reportKeptInPlace(path_);
        log_->write(path_ + ": " + fault + "; not offered, and it cannot be moved aside, so no game is kept this run");
    }
}

}  // namespace levels
