#include "play/hint_marks.h"

#include "platform/resources.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "play/block_marker.h"

namespace play {

void HintMarks::load(platform::ResourceLoader& resources) { look_ = resources.loadTemplate("blocks/hint"); }

void HintMarks::mark(platform::Scene& scene, const std::array<board::FreePair, 2>& pair, float boardScale) {
    if (!look_) return;
    for (std::size_t slot = 0; slot < pair.size(); ++slot) {
        platform::GameObject* block = scene.get(pair[slot].block);
        if (!block) continue;
        marks_[slot] = addBlockMarker(scene, *block, *look_, "hint", boardScale).id();
    }
}

void HintMarks::clear(platform::Scene& scene) {
    for (platform::ObjectId& id : marks_) {
        if (platform::GameObject* mark = scene.get(id)) scene.destroy(*mark);
        id = {};
    }
}

}  // namespace play
