#include "levelchoice/components.h"

#include "platform/scene/registry.h"

namespace levelchoice {

void registerComponents(platform::ComponentRegistry&) {}

}  // namespace levelchoice
