#include "campaign/map_components.h"

#include "platform/scene/registry.h"

namespace campaign {

void registerComponents(platform::ComponentRegistry&) {}

}  // namespace campaign
