/*
 * Ties each component type to the string that scene files name it by. The strings are written out
 * by hand rather than derived from the types, so renaming a class leaves existing scenes working
 * as long as its string stays.
 */
#include "play/components.h"

#include "input/gesture_show.h"
#include "input/touch_control.h"
#include "platform/scene/registry.h"
#include "play/blocked_tap.h"
#include "play/dialogs.h"
#include "play/kill_block.h"
#include "play/level_build.h"
#include "play/show_pair.h"
#include "play/turn_prompt.h"
#include "play/win_burst.h"
#include "play/win_on_map_message.h"

namespace play {

void registerComponents(platform::ComponentRegistry& registry) {
    // The string carries no namespace, so names from input and play share one flat list.
    registry.add<input::touchControl>("touchControl");
    registry.add<input::GestureShow>("GestureShow");
    registry.add<levelBuild>("levelBuild");
    registry.add<killBlock>("killBlock");
    registry.add<restoreBlock>("restoreBlock");
    registry.add<showPair>("showPair");
    registry.add<blockedTap>("blockedTap");
    registry.add<turnPrompt>("turnPrompt");
    registry.add<winMessage>("winMessage");
    registry.add<looseMessage>("looseMessage");
    registry.add<levelExitMessage>("levelExitMessage");
    registry.add<winOnMapMessage>("winOnMapMessage");
    registry.add<winBurst>("winBurst");
}

}  // namespace play
