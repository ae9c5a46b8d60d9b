#pragma once
// Fills its object's text label from the localisation tables when the scene starts: captions,
// button texts and hints that no controller writes, on every screen. A label of limited width
// gives `lineLength`, the most characters a line may hold, and the text is broken at spaces to fit.
#include <string>

#include "ui/screen_component.h"

namespace ui {

class localizedLabel : public ScreenComponent {
public:
    std::string key;
    int lineLength = 0;  // 0: one line, however long

    void fields(platform::FieldVisitor& v) override {
        v.field("key", key);
        v.field("lineLength", lineLength);
    }
    void start() override;
};

}  // namespace ui
