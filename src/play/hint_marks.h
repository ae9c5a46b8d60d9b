#pragma once
// The hint pair's highlight ("blocks/hint"). A spin alone is easy to miss (a symmetric tile looks
// the same after half a turn), so both blocks of the hint carry it until the player's next tap on
// the board.
#include <array>

#include "board/free_pair.h"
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
    // Lays the highlight on both blocks of `pair`, at the board's scale `boardScale`.
    void mark(platform::Scene& scene, const std::array<board::FreePair, 2>& pair, float boardScale);
    // Takes the highlight off, wherever it still is.
    void clear(platform::Scene& scene);

private:
    platform::TemplateRef look_;
    std::array<platform::ObjectId, 2> marks_{};
};

}  // namespace play
