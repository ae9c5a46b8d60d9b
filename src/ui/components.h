#pragma once
// Makes the components every screen shares known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace ui {

// Registers the shared components.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace ui
