#include "play/hint_marks.h"

#include "platform/resources.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/block_marker.h"

namespace play {

void HintMarks::load(platform::ResourceLoader& resources) { look_ = resources.loadTemplate("blocks/hint"); }

namespace {

// Whether, seen from the side `pile` faces, the pair cannot be taken without turning the pile:
// this block is not free there, or its twin is not and the pile hides it.
bool turnSign(const board::Pile& pile, const board::FreePair& block, const board::FreePair& twin) {
    if (!pile.freeFacing(block.x, block.y, block.z)) return true;
    return !pile.freeFacing(twin.x, twin.y, twin.z) && pile.coveredFrom(pile.facing, twin.x, twin.y, twin.z);
}

}  // namespace

void HintMarks::mark(platform::Scene& scene, const std::array<board::FreePair, 2>& pair, const board::Pile& pile, float boardScale) {
    if (!look_) return;
    pair_ = pair;
    for (std::size_t slot = 0; slot < pair.size(); ++slot) {
        platform::GameObject* block = scene.get(pair[slot].block);
        if (!block) continue;
        marks_[slot] = addBlockMarker(scene, *block, *look_, "hint", boardScale).id();
    }
    showTurnSigns(scene, pile);
}

void HintMarks::showTurnSigns(platform::Scene& scene, const board::Pile& pile) const {
    for (std::size_t slot = 0; slot < marks_.size(); ++slot) {
        platform::GameObject* highlight = scene.get(marks_[slot]);
        platform::GameObject* sign = highlight ? highlight->findChild("turn") : nullptr;
        if (sign) sign->setActive(turnSign(pile, pair_[slot], pair_[1 - slot]));
    }
}

void HintMarks::clear(platform::Scene& scene) {
    for (platform::ObjectId& id : marks_) {
        if (platform::GameObject* mark = scene.get(id)) scene.destroy(*mark);
        id = {};
    }
}

}  // namespace play
