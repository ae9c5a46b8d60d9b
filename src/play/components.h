#pragma once
// Makes the game scene's behaviours known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace play {

// Registers the game scene's components, its dialogs and the gesture reader.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace play
