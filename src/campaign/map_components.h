#pragma once
// Makes the campaign map's behaviours known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace campaign {

// Registers the map screen's components.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace campaign
