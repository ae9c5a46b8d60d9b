#pragma once
// A button's tooltip, for a mouse: once the pointer has rested on the button for `delay` seconds
// (a finger never hovers), the scene's one tip shows the text of `key` beside the button, on the
// side toward the middle of the screen (left of a button in a column at the right edge, above
// one in a bar along the foot) and inside the screen. It goes when the pointer leaves the button
// or presses it, and comes back only after the pointer has been elsewhere. The tip is an object
// with a back ("buttonTipBack", a quad) holding a label ("buttonTipText"); it is laid under the
// button it speaks for, so it moves, grows and slides with it.
#include <optional>
#include <string>

#include "ui/screen_component.h"

namespace ui {

class buttonTip : public ScreenComponent {
public:
    std::string key;          // the localisation key of the tip's text
    platform::ObjectId tip;   // the scene's tip, shared by every button
    float delay = 0.6f;       // seconds of rest before the tip shows
    float gap = 0.15f;        // between the button's edge and the tip, in the button's own size
    float padding = 0.12f;    // around the text, in the same units

    void fields(platform::FieldVisitor& v) override {
        v.field("key", key);
        v.field("tip", tip);
        v.field("delay", delay);
        v.field("gap", gap);
        v.field("padding", padding);
    }
    void update() override;

    // Whether this button's tip is the one shown.
    bool showing() const { return showing_; }

private:
    void show();
    void hide();

    std::optional<float> restingSince_;  // scene time the pointer came to rest on the button
    bool pressed_ = false;               // pressed since the pointer last came onto it
    bool showing_ = false;
};

}  // namespace ui
