/*
 * Looks up the key's string and breaks it into lines; an object without text is skipped.
 */
#include "play/localized_label.h"

#include "platform/scene/object.h"
#include "text/line_breaks.h"
#include "text/localization.h"

namespace play {

void localizedLabel::start() {
    if (gameObject().text) gameObject().text->text = text::breakLines(Velmora::Localization::GetString(key), lineLength);
}

}  // namespace play
