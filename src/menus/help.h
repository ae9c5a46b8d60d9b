#pragma once
// The help screen's texts: when the screen is first shown it fills its header and the two blocks
// of rules from the localisation tables, breaking the rules to the screen's width. Showing,
// hiding and the close button belong to the main menu.
#include "ui/screen_component.h"

namespace menus {

class help : public ui::ScreenComponent {
public:
    int lineLength = 0;  // the rules' line width in characters; 0 leaves them unbroken

    void fields(platform::FieldVisitor& v) override { v.field("lineLength", lineLength); }
    void start() override;
};

}  // namespace menus
