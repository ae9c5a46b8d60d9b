#pragma once
// Makes the splash and main menu behaviours known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace menus {

// Registers the splash and main menu components.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace menus
