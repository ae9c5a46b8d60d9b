#include "menus/components.h"

#include "platform/scene/registry.h"

namespace menus {

void registerComponents(platform::ComponentRegistry&) {}

}  // namespace menus
