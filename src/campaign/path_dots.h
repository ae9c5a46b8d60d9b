#pragma once
// The dotted path of the map: at its start, a few dots on each stretch from one level button to
// the next, in the order of the buttons of the scene's MapLevelManager, so that a longer campaign
// needs more buttons and no hand-placed dots. The dots are children of this component's object,
// which should be the buttons' container, so that they scroll with them.
#include <vector>

#include "platform/scene/component.h"

namespace campaign {

class PathDots : public platform::Component {
public:
    platform::TemplateRef dot;        // the look of one dot
    std::vector<float> along{0.5f};   // where on each stretch the dots sit, from 0 (its first button) to 1
    float depth = 0.0f;               // how far behind the buttons, so that a dot never covers one

    void fields(platform::FieldVisitor& v) override;
    void start() override;
};

}  // namespace campaign
