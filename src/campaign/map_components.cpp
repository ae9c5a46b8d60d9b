/*
 * Ties each map component class to the name a scene file uses for it; a name changed here must
 * change in the scenes that use it too.
 */
#include "campaign/map_components.h"

#include "campaign/map_screen.h"
#include "campaign/map_touches.h"
#include "campaign/path_dots.h"
#include "platform/scene/registry.h"

namespace campaign {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<InitLevelsForMap>("InitLevelsForMap");
    registry.add<MapLevelManager>("MapLevelManager");
    registry.add<Level>("Level");
    registry.add<MapBackButton>("MapBackButton");
    registry.add<LevelList>("LevelList");
    registry.add<MapTouches>("MapTouches");
    registry.add<PathDots>("PathDots");
}

}  // namespace campaign
