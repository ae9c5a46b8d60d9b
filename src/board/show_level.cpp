#include "board/show_level.h"

#include "board/dealing.h"
#include "platform/app.h"
#include "platform/files.h"

namespace board {

showLevel::showLevel(platform::GameObject& container) : LevelPile(container.scene()) {
    LevelContainer = scene_->create("LevelContainer").id();
    TargetContainer = container.id();
}

void showLevel::readLevelFromAssets(const std::string& filename) {
    const std::string path = "Levels/" + filename;
    platform::ReadProblem problem;
    std::optional<std::string> text = scene_->app().resources().loadText(path, &problem);
    if (!text) {
        scene_->app().log().write(path + ": " + levelFileProblem(problem) + "; the preview stays empty");
        return;
    }
    readLevelText(path, *text);
}

void showLevel::buildLevel(float size, Mode mode) {
    platform::GameObject* container = scene_->get(LevelContainer);
    if (!container) return;
    container->setActive(false);
    // The preview shows the full set of tiles whatever the kind of board.
    pile.deal(dealTiles(pile.blockCount(), highestTile(Mode::DoubleSided), scene_->app().random()));
    placeBlocks(*container);

    if (platform::GameObject* target = scene_->get(TargetContainer)) {
        container->setPosition(target->position());
        container->setParent(target, true);
    }
    container->local.scale = glm::vec3(size * 0.7f);
    container->setEulerAngles(mode == Mode::SingleSided ? glm::vec3(-70.0f, 20.0f, 0.0f) : glm::vec3(-90.0f, 0.0f, 0.0f));
    // A pile of no size would only confuse the ray casts; it is better left unseen.
    container->setActive(size > 0.0f);
}

}  // namespace board
