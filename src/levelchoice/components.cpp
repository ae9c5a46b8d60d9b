/*
 * Adds the carousel and its companion component to the registry, each under the same name as its
 * class.
 */
#include "levelchoice/components.h"

#include "levelchoice/level_select.h"
#include "levelchoice/start_new_game.h"
#include "platform/scene/registry.h"

namespace levelchoice {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<startNewGame>("startNewGame");
    registry.add<LevelSelect>("LevelSelect");
}

}  // namespace levelchoice
