#include <algorithm>

#include "board/block_name.h"
#include "board/current_level.h"
#include "catalogue/current_state.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"

namespace board {

int currentLevel::countFreePair() {
    platform::App& app = scene_->app();
    const std::shared_ptr<const platform::Prefab> mark = app.resources().loadTemplate("blocks/mark");
    const bool single = GameSettings::CurrentState::gui_switcher2;
    FreeBlocks.clear();
    for (platform::ObjectId id : blocksOnLevel) {
        platform::GameObject* block = scene_->get(id);
        if (!block) continue;  // removed
        const std::optional<BlockName> b = parseBlockName(block->name);
        if (!b) continue;
        const bool free = single ? checkRemoveFromFront(b->x, b->y, b->z)
                                 : (checkRemoveFromBack(b->x, b->y, b->z) || checkRemoveFromFront(b->x, b->y, b->z));
        if (!free) continue;
        FreePair record;
        record.x = b->x;
        record.y = b->y;
        record.z = b->z;
        record.id = b->tile;
        record.number = b->number;
        record.block = id;
        FreeBlocks.push_back(std::move(record));
        if (mark && !block->findChild("mark")) {
            platform::GameObject& marker = scene_->instantiate(*mark, block->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            marker.local.scale *= localSize;
            marker.setParent(block, true);
            marker.name = "mark";
        }
    }
    availableBlocksCount = static_cast<int>(FreeBlocks.size());
    std::sort(FreeBlocks.begin(), FreeBlocks.end(), CompFreePair<FreePair>());
    if (FreeBlocks.size() < 2) return 0;
    int count = 0;
    std::size_t i = 1;
    while (i < FreeBlocks.size()) {
        if (FreeBlocks[i].id == FreeBlocks[i - 1].id) {
            FreeBlocks[i].free = true;
            FreeBlocks[i - 1].free = true;
            ++count;
            i += 2;
        } else {
            ++i;
        }
    }
    return count;
}

}  // namespace board
