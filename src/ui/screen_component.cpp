/*
 * Gives screens their scene access through ids instead of kept pointers. Names are turned into ids
 * first; the helpers that take an id look the object up again on each call and do nothing, or
 * answer empty or false, when it or the needed part is absent. Localised labels and scene changes
 * are built on these simpler steps.
 */
#include "ui/screen_component.h"

#include "catalogue/preference_keys.h"
#include "platform/app.h"
#include "text/line_breaks.h"
#include "text/localization.h"

namespace ui {

platform::ObjectId ScreenComponent::objectId(std::string_view name) const {
    const platform::GameObject* o = scene().find(name);
    return o ? o->id() : platform::ObjectId{};
}

platform::ObjectId ScreenComponent::requiredObjectId(std::string_view name) const {
    const platform::ObjectId id = objectId(name);
    // A miss is only logged: the empty id is still returned and the caller carries on.
    if (!id) app().log().write(scene().name() + ": the scene has no \"" + std::string(name) + "\"");
    return id;
}

platform::ObjectId ScreenComponent::firstCameraId() const {
    const platform::GameObject* camera = scene().firstCamera();
    return camera ? camera->id() : platform::ObjectId{};
}

void ScreenComponent::setLabel(platform::ObjectId label, const std::string& text) {
    if (platform::GameObject* o = scene().get(label); o && o->text) o->text->text = text;
}

void ScreenComponent::setLabelFromKey(platform::ObjectId label, std::string_view key, int lineLength) {
    // The line breaks are made in the translated text, since its length depends on the language.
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
    // Looks at the object's own flag alone, so one under a hidden parent still counts as shown.
    return o && o->activeSelf();
}

void ScreenComponent::playClip(platform::ObjectId target, const std::string& clip) {
    if (platform::GameObject* o = scene().get(target); o && o->clips) o->clips->play(clip);
}

void ScreenComponent::playSound(platform::ObjectId source) {
    // The preference is read at each call, so a change takes effect from the next sound; any value
    // but 1 mutes.
    if (app().prefs().getInt(GameSettings::PreferenceKeys::Sound) != 1) return;
    if (platform::GameObject* o = scene().get(source); o && o->sound) o->sound->play();
}

void ScreenComponent::showLoading(platform::ObjectId loading, std::string_view content) {
    // The content is found by name while still active; the loading object comes as an id, because
    // a search by name passes over inactive objects.
    if (platform::GameObject* o = scene().find(content)) o->setActive(false);
    setActive(loading, true);
}

void ScreenComponent::leaveFor(const std::string& sceneName, platform::ObjectId loading) {
    showLoading(loading);
    app().loadScene(sceneName);
}

}  // namespace ui
