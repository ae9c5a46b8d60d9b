#pragma once
// Makes the campaign map's behaviours known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace campaign {

// Registers the map screen's components and the campaign win dialog.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace campaign
