/*
 * Fills the label once, at start; a later change of key does not rewrite it.
 */
#include "ui/localized_label.h"

#include "platform/scene/object.h"

namespace ui {

void localizedLabel::start() { setLabelFromKey(gameObject().id(), key, lineLength); }

}  // namespace ui
