#pragma once
// The hint pair's highlight ("blocks/hint"). A spin alone is easy to miss (a symmetric tile looks
// the same after half a turn), so both blocks of the hint carry it until the player's next tap on
// the board. The highlight also tells how to take the pair from the side shown: a turn-over sign
// on a block taken only from the other side, and on the block in sight when its twin is one and
// lies hidden behind the pile, so that the second tap is not refused unexplained.
#include <array>

#include "board/free_pair.h"
#include "board/pile.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_id.h"

namespace platform {
class ResourceLoader;
class Scene;
}  // namespace platform

namespace play {

class HintMarks {
public:
    void load(platform::ResourceLoader& resources);
    // Lays the highlight on both blocks of `pair` of `pile`, at the board's scale `boardScale`.
    void mark(platform::Scene& scene, const std::array<board::FreePair, 2>& pair, const board::Pile& pile, float boardScale);
    // Shows the turn-over signs for the side `pile` now faces (after a turn).
    void showTurnSigns(platform::Scene& scene, const board::Pile& pile) const;
    // Takes the highlight off, wherever it still is.
    void clear(platform::Scene& scene);

private:
    platform::TemplateRef look_;
    std::array<platform::ObjectId, 2> marks_{};
    std::array<board::FreePair, 2> pair_{};
};

}  // namespace play
