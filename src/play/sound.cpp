/*
 * Looks the preference up anew on each call, then silently skips an id without an object or a
 * sound.
 */
#include "play/sound.h"

#include "catalogue/preference_keys.h"
#include "platform/app.h"

namespace play {

void playIfSoundOn(platform::Scene& scene, platform::ObjectId source) {
    if (scene.app().prefs().getInt(GameSettings::PreferenceKeys::Sound) != 1) return;
    platform::GameObject* object = scene.get(source);
    if (object && object->sound) object->sound->play();
}

}  // namespace play
