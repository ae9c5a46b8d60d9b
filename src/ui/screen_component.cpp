/*
 * Gives components their shared access to the scene through ids instead of kept pointers. An id is
 * resolved afresh at each use, so a caller may hold one between frames even if the object goes
 * meanwhile. Text named by a key passes through localisation, then line breaking, before setLabel
 * writes it.
 */
#include "ui/screen_component.h"

#include "platform/app.h"
#include "platform/quoted.h"
#include "preferences/preference_keys.h"
#include "text/line_breaks.h"
#include "text/localization.h"

namespace ui {

platform::ObjectId ScreenComponent::objectId(std::string_view name) const {
    if (const platform::GameObject* o = scene().find(name)) return o->id();
    scene().logOnce("the scene has no " + platform::quoted(name));
    return {};
}

platform::ObjectId ScreenComponent::firstCameraId() const {
    const platform::GameObject* camera = scene().firstCamera();
    return camera ? camera->id() : platform::ObjectId{};
}

void ScreenComponent::setLabel(platform::ObjectId label, const std::string& text) {
    if (platform::GameObject* o = scene().get(label); o && o->text) o->text->text = text;
}

void ScreenComponent::setLabelFromKey(platform::ObjectId label, std::string_view key, int lineLength) {
    setLabel(label, text::breakLines(Velmora::Localization::GetString(key), lineLength));
}

std::string ScreenComponent::labelText(platform::ObjectId label) const {
    const platform::GameObject* o = scene().get(label);
    return o && o->text ? o->text->text : std::string();
}

void ScreenComponent::setActive(platform::ObjectId id, bool active) {
    if (platform::GameObject* o = scene().get(id)) o->setActive(active);
}

bool ScreenComponent::isShown(platform::ObjectId id) const {
    const platform::GameObject* o = scene().get(id);
    return o && o->activeSelf();
}

void ScreenComponent::playClip(platform::ObjectId target, const std::string& clip) {
    platform::GameObject* o = scene().get(target);
    if (!o) return;
    // An object without any clips and one whose clips refuse this name end in the same log line.
    if (!o->clips || !o->clips->play(clip)) scene().logOnce(platform::quoted(o->name) + " has no clip " + platform::quoted(clip));
}

void ScreenComponent::playSound(platform::ObjectId source) {
    // Any value but 1 mutes; it is read on each call, so a change counts from the next sound.
    if (app().prefs().getInt(GameSettings::PreferenceKeys::Sound) != 1) return;
    if (platform::GameObject* o = scene().get(source); o && o->sound) o->sound->play();
}

void ScreenComponent::leaveFor(const char* sceneName, platform::ObjectId loading, std::string_view content) {
    // Looked up with find, not objectId, so a scene without such an object logs nothing here.
    if (platform::GameObject* o = scene().find(content)) o->setActive(false);
    setActive(loading, true);
    app().loadScene(sceneName);
}

}  // namespace ui
