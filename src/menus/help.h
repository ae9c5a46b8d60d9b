#pragma once
// The help screen's texts: when the screen is first shown it fills its header and the two blocks
// of rules from the localisation tables, breaking the rules to the screen's width, and stacks the
// blocks as one column down from `columnTop`, each box as tall as its lines: how many lines a
// block takes differs from language to language. Beside the rules stands a panel of the keys
// that play the game, when the screen is wide enough for both (a laptop, a desktop window, a
// phone held sideways); upright there is no room beside them, and a phone held so has no keys.
// It is placed again whenever the screen changes shape. Showing, hiding and the close button
// belong to the main menu.
#include <string_view>

#include <glm/glm.hpp>

#include "ui/screen_component.h"

namespace menus {

class help : public ui::ScreenComponent {
public:
    int lineLength = 0;      // the rules' line width in characters; 0 leaves them unbroken
    float columnTop = 0.0f;  // where the first block's box begins, in the screen's own space
    float padding = 0.0f;    // between a box's edge and its text, above and below
    float gap = 0.0f;        // between the two boxes
    float sideGap = 0.0f;    // between the rules' panel and the keys' panel side by side

    void fields(platform::FieldVisitor& v) override {
        v.field("lineLength", lineLength);
        v.field("columnTop", columnTop);
        v.field("padding", padding);
        v.field("gap", gap);
        v.field("sideGap", sideGap);
    }
    void start() override;
    void update() override;

private:
    // Fills the text `label` inside the box `box` from `key` and places the box with its top at
    // `top`; returns where the box ends.
    float placeBlock(std::string_view box, std::string_view label, std::string_view key, float top);
    // Sets the rules alone in the middle, or the rules and the keys side by side when both fit.
    void placePanels();

    platform::ObjectId rules_, keys_;
    glm::vec2 placedFor_{0.0f};  // the screen the panels were last placed for
};

}  // namespace menus
