#pragma once
// A marker laid on a block (the selection, the hint's highlight): a clone of a template at the
// block's place and turn, scaled with the board, made the block's child so that it leaves with it.
#include "platform/scene/prefab.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace play {

// A clone of `look` laid on `block` at the board's scale `boardScale`, as its child named `name`.
platform::GameObject& addBlockMarker(platform::Scene& scene, platform::GameObject& block, const platform::Prefab& look,
                                     const char* name, float boardScale);

}  // namespace play
