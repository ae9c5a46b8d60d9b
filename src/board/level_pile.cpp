/*
 * Turns level text into a Pile and puts its blocks into the scene as clones. readLevelText comes
 * first, since placeBlocks centres the pile with the half sizes computed there. Between the two
 * the pile must be dealt: a freshly read pile bears tile 0 throughout, and placeBlocks skips a
 * tile without a template, so nothing would appear.
 */
#include "board/level_pile.h"

#include <optional>

#include "board/block_name.h"
#include "board/level_file.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/scene/prefab.h"

namespace board {

std::string levelFileProblem(const platform::ReadProblem& problem) {
    return problem.kind == platform::ReadProblem::Kind::missing ? "level file missing" : problem.text;
}

// Half a step along an axis is 0.335 in X and -0.469 in Z with the default sizes, negative because
// rows run toward smaller Z. The types must agree with halfOffset in removal_rules.cpp, or blocks
// would look free while the rules count them as covered.
std::array<float, 2> LevelPile::calcShift(int ShiftType) const {
    const float halfColumn = xSize * 0.5f + xSpace * 0.5f;
    const float halfRow = -(zSize * 0.5f + zSpace * 0.5f);
    switch (ShiftType) {
        case 1: return {halfColumn, halfRow};
        case 2: return {0.0f, halfRow};
        case 3: return {halfColumn, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

bool LevelPile::readLevelText(const std::string& fileName, std::string_view text) {
    std::string error;
    std::optional<LevelFile> level = parseLevelFile(text, error);
    if (!level) {
        scene_->app().log().write(fileName + ": " + error + "; the board stays empty");
        return false;
    }
    pile = Pile(*level);
    // A pile of n layers has n - 1 gaps, so one space comes off before halving: three layers give
    // (3 * 0.307 - 0.001) / 2 = 0.46.
    LevelSizeY = ((ySize + ySpace) * static_cast<float>(pile.layerCount()) - ySpace) * 0.5f;
    LevelSizeZ = ((zSize + zSpace) * static_cast<float>(pile.maxRows()) - zSpace) * 0.5f;
    LevelSizeX = ((xSize + xSpace) * static_cast<float>(pile.maxColumns()) - xSpace) * 0.5f;
    return true;
}

std::shared_ptr<const platform::Prefab> LevelPile::blockTemplate(int tile) const {
    if (tile < 1 || tile > 39) return nullptr;
    return scene_->app().resources().loadTemplate("blocks/" + std::to_string(tile));
}

void LevelPile::placeBlocks(platform::GameObject& container) {
    std::array<std::shared_ptr<const platform::Prefab>, 40> templates;
    // Holding the templates here keeps the raw prefab pointers below valid through the loop; slot
    // 0 stays null.
    for (int n = 1; n <= 39; ++n) templates[static_cast<std::size_t>(n)] = blockTemplate(n);

    const glm::quat unturned(1.0f, 0.0f, 0.0f, 0.0f);
    blocksOnLevel.assign(static_cast<std::size_t>(pile.dealtCount()), platform::ObjectId{});
    for (int n = 0; n < pile.dealtCount(); ++n) {
        if (!pile.present(n)) continue;  // taken before a kept game was put back
        const Cell c = pile.cellOf(n);
        const int tile = pile.tile(n);
        const platform::Prefab* prefab =
            tile >= 1 && tile <= 39 ? templates[static_cast<std::size_t>(tile)].get() : nullptr;
        if (!prefab) continue;  // a missing template was logged by the loader
        const std::array<float, 2> shift = calcShift(pile.shift(c.y));
        // Two columns give LevelSizeX 0.6695, so their unshifted centres lie at -0.335 and 0.335.
        const glm::vec3 at(xSize * 0.5f - LevelSizeX + shift[0] + static_cast<float>(c.x) * (xSpace + xSize),
                           ySize * 0.5f - LevelSizeY + static_cast<float>(c.y) * (ySpace + ySize),
                           LevelSizeZ - zSize * 0.5f + shift[1] - static_cast<float>(c.z) * (zSpace + zSize));
        platform::GameObject& block = scene_->instantiate(*prefab, at, unturned);
        blocksOnLevel[static_cast<std::size_t>(n)] = block.id();
        block.setParent(&container, true);
        block.name = blockName({c.x, c.y, c.z, tile, n});
    }
}

}  // namespace board
