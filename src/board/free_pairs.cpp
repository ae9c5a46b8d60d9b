#include <algorithm>

#include "board/current_level.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"

namespace board {

namespace {

// A marker tells on each face of its block whether the block is taken from that side: the strong
// rim ("front", "back") where it is, the quieter turn-over sign ("frontFar", "backFar") where it is
// free only from the other side. The face the player sees then always says what a tap does there,
// whichever way the pile is turned.
void showFreeSides(platform::GameObject& marker, bool fromFront, bool fromBack) {
    const std::pair<const char*, bool> faces[] = {
        {"front", fromFront}, {"frontFar", !fromFront}, {"back", fromBack}, {"backFar", !fromBack}};
    for (const auto& [face, shown] : faces) {
        if (platform::GameObject* look = marker.findChild(face)) look->setActive(shown);
    }
}

}  // namespace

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
        platform::GameObject* marker = block->findChild("mark");
        if (mark && !marker) {
            // Laid in the block's own turn: its faces are the block's, however the pile is turned now.
            marker = &scene_->instantiate(*mark, block->position(), block->rotation());
            marker->local.scale *= localSize;
            marker->setParent(block, true);
            marker->name = "mark";
        }
        // Freedom from one side may come (a removal) or go (an undone pair) while the block stays free.
        if (marker) showFreeSides(*marker, pile.freeFromFront(c.x, c.y, c.z), pile.freeFromBack(c.x, c.y, c.z));
    }
    availableBlocksCount = static_cast<int>(FreeBlocks.size());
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

}  // namespace board
