#include "play/localized_label.h"

#include "platform/scene/object.h"
#include "text/localization.h"

namespace play {

void localizedLabel::start() {
    if (gameObject().text) gameObject().text->text = Velmora::Localization::GetString(key);
}

}  // namespace play
