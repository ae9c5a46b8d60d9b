#include "board/show_level.h"

#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "platform/app.h"

namespace board {

using GameSettings::CurrentState;

showLevel::showLevel(platform::GameObject& container) : LevelPile(container.scene()) {
    LevelContainer = scene_->create("LevelContainer").id();
    TargetContainer = container.id();
}

void showLevel::readLevelFromAssets(const std::string& filename) {
    const std::string path = "Levels/" + filename;
    std::optional<std::string> text = scene_->app().resources().loadText(path);
    if (!text) {
        scene_->app().log().write(path + ": level file missing; the preview stays empty");
    } else {
        readLevelText(path, *text);
    }
    blocksOnLevel.assign(static_cast<std::size_t>(blocksCount), platform::ObjectId{});
}

float showLevel::catalogueSize(int LevelNumber, const std::string& LevelType) const {
    const levels::MahjongLevels* catalogue = CurrentState::levels.get();
    const auto sizeOf = [&](const auto& list) {
        if (LevelNumber >= 0 && LevelNumber < static_cast<int>(list.size())) {
            return list[static_cast<std::size_t>(LevelNumber)].size;
        }
        scene_->app().log().write("preview of level number " + std::to_string(LevelNumber) + " (" + LevelType +
                                  "): no such catalogue entry; the preview stays hidden");
        return localSize;
    };
    if (LevelType != "dual" && LevelType != "single") {
        scene_->app().log().write("preview of \"" + LevelType + "\" levels: no such kind; the preview stays hidden");
        return localSize;
    }
    if (!catalogue) {
        scene_->app().log().write("preview without a level catalogue; the preview stays hidden");
        return localSize;
    }
    return LevelType == "dual" ? sizeOf(catalogue->DualLevels) : sizeOf(catalogue->SingleLevels);
}

void showLevel::buildLevel(int LevelNumber, const std::string& LevelType) {
    platform::GameObject* container = scene_->get(LevelContainer);
    if (!container) return;
    container->setActive(false);
    // The preview shows the full set of tiles whatever the kind of board.
    placeBlocks(*container, dealTiles(38));

    if (platform::GameObject* target = scene_->get(TargetContainer)) {
        container->setPosition(target->position());
        container->setParent(target, true);
    }
    localSize = catalogueSize(LevelNumber, LevelType);
    container->local.scale = glm::vec3(localSize * 0.7f);
    container->setEulerAngles(CurrentState::gui_switcher2 ? glm::vec3(-70.0f, 20.0f, 0.0f) : glm::vec3(-90.0f, 0.0f, 0.0f));
    // A pile of no size would only confuse the ray casts; it is better left unseen.
    container->setActive(localSize > 0.0f);
}

}  // namespace board
