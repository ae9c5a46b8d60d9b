#pragma once
// What every screen's components ask of the scene, written once: an object's id by name, a label's
// text (raw or from the localisation tables), showing and hiding, a clip, a sound gated by the
// player's "Sound" preference, and leaving the scene. A name the scene lacks (an object, a clip) is
// logged once per scene and name; an id whose object is gone or lacks the part is skipped quietly.
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace ui {

class ScreenComponent : public platform::Component {
protected:
    // The id of the first active object named `name`; empty, and logged, when there is none.
    platform::ObjectId objectId(std::string_view name) const;
    // The scene's first camera, from which presses are cast; empty when the scene has none.
    platform::ObjectId firstCameraId() const;

    // Writes `text` into the text label of `label`.
    void setLabel(platform::ObjectId label, const std::string& text);
    // Writes the text of the localisation key `key`, broken at spaces into lines of at most
    // `lineLength` characters (0: one line, however long).
    void setLabelFromKey(platform::ObjectId label, std::string_view key, int lineLength = 0);
    // The text of the label of `label`; empty when it has none.
    std::string labelText(platform::ObjectId label) const;

    // Shows or hides `id` and its children.
    void setActive(platform::ObjectId id, bool active);
    // True when `id` exists and its own active flag is on.
    bool isShown(platform::ObjectId id) const;

    // Plays the clip `clip` on `target`; a clip the object lacks is logged.
    void playClip(platform::ObjectId target, const std::string& clip);
    // Plays the sound source of `source` when the preference "Sound" is 1; silent otherwise.
    void playSound(platform::ObjectId source);

    // The one way out of a screen: hides the object named `content` (where the scene has one),
    // shows `loading` and asks for the scene `sceneName` (one of ui/scene_names.h).
    void leaveFor(const char* sceneName, platform::ObjectId loading = {}, std::string_view content = "content");
};

}  // namespace ui
