#include <algorithm>

#include "board/current_level.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"

namespace board {

int currentLevel::countFreePair() {
    platform::App& app = scene_->app();
    const std::shared_ptr<const platform::Prefab> mark = app.resources().loadTemplate("blocks/mark");
    FreeBlocks.clear();
    const std::vector<int> free = pile.freeBlocks(mode);
    // Blocks are freed by removals only, but an undone pair covers some again.
    for (int number = 0; number < pile.dealtCount(); ++number) {
        const std::size_t n = static_cast<std::size_t>(number);
        platform::GameObject* block = n < blocksOnLevel.size() ? scene_->get(blocksOnLevel[n]) : nullptr;
        platform::GameObject* marker = block ? block->findChild("mark") : nullptr;
        if (marker && !std::binary_search(free.begin(), free.end(), number)) scene_->destroy(*marker);
    }
    for (int number : free) {
        const std::size_t n = static_cast<std::size_t>(number);
        const platform::ObjectId id = n < blocksOnLevel.size() ? blocksOnLevel[n] : platform::ObjectId{};
        platform::GameObject* block = scene_->get(id);
        if (!block) continue;  // not built (yet, or its template is missing): nothing to tap
        const Cell c = pile.cellOf(number);
        FreePair record;
        record.x = c.x;
        record.y = c.y;
        record.z = c.z;
        record.id = pile.tile(number);
        record.number = number;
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
    // Freedom from one side may come (a removal) or go (an undone pair) while a block stays free.
    showFacingMarks();
    // Equal tiles side by side, largest first; the hint takes the first two records paired here.
    std::sort(FreeBlocks.begin(), FreeBlocks.end(), CompFreePair<FreePair>());
    int count = 0;
    for (std::size_t i = 1; i < FreeBlocks.size();) {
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

void currentLevel::showFacingMarks() {
    for (const FreePair& record : FreeBlocks) {
        const platform::GameObject* block = scene_->get(record.block);
        platform::GameObject* marker = block ? block->findChild("mark") : nullptr;
        if (!marker) continue;
        const bool facing = pile.freeFacing(record.x, record.y, record.z);
        if (platform::GameObject* look = marker->findChild("free")) look->setActive(facing);
        if (platform::GameObject* look = marker->findChild("far")) look->setActive(!facing);
    }
}

void currentLevel::turnTo(Side side) {
    pile.facing = side;
    showFacingMarks();
}

}  // namespace board
