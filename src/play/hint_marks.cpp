#include "play/hint_marks.h"

#include "platform/resources.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/block_marker.h"

namespace play {

void HintMarks::load(platform::ResourceLoader& resources) { look_ = resources.loadTemplate("blocks/hint"); }

namespace {

// Whether, seen from `side`, the pair cannot be taken without turning the pile: this block is not
// free there, or its twin is not and the pile hides it.
bool turnSign(const board::Pile& pile, board::Side side, const board::FreePair& block, const board::FreePair& twin) {
    if (!pile.freeFrom(side, block.x, block.y, block.z)) return true;
    return !pile.freeFrom(side, twin.x, twin.y, twin.z) && pile.coveredFrom(side, twin.x, twin.y, twin.z);
}

}  // namespace

void HintMarks::mark(platform::Scene& scene, const std::array<board::FreePair, 2>& pair, const board::Pile& pile, float boardScale) {
    if (!look_) return;
    for (std::size_t slot = 0; slot < pair.size(); ++slot) {
        platform::GameObject* block = scene.get(pair[slot].block);
        if (!block) continue;
        platform::GameObject& highlight = addBlockMarker(scene, *block, *look_, "hint", boardScale);
        marks_[slot] = highlight.id();
        const board::FreePair& twin = pair[1 - slot];
        const std::pair<const char*, board::Side> faces[] = {{"turnFront", board::Side::Front}, {"turnBack", board::Side::Back}};
        for (const auto& [face, side] : faces) {
            if (platform::GameObject* sign = highlight.findChild(face)) sign->setActive(turnSign(pile, side, pair[slot], twin));
        }
    }
}

void HintMarks::clear(platform::Scene& scene) {
    for (platform::ObjectId& id : marks_) {
        if (platform::GameObject* mark = scene.get(id)) scene.destroy(*mark);
        id = {};
    }
}

}  // namespace play
