#pragma once
// Makes the new-game screen behaviours known to scene files by name.
namespace platform {
class ComponentRegistry;
}

namespace levelchoice {

// Registers the new-game screen components.
void registerComponents(platform::ComponentRegistry& registry);

}  // namespace levelchoice
