/*
 * Pairs each shared component class with the name string under which the registry will know it.
 */
#include "ui/components.h"

#include "platform/scene/registry.h"
#include "ui/button_tip.h"
#include "ui/localized_label.h"

namespace ui {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<localizedLabel>("localizedLabel");
    registry.add<buttonTip>("buttonTip");
}

}  // namespace ui
