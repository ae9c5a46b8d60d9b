#pragma once
// The note that the pile must be turned over, above the button bar: shown when a tap lands on a
// block that is free only from the far side, for a couple of seconds or until the pile turns.
// The tap itself stays silent; the note tells the player why nothing was taken. The note's parts
// are the children of the component's object, shown as the scene has them until its first frame
// (so that their labels are filled) and hidden from then on until asked for.
#include <limits>

#include "platform/scene/component.h"

namespace play {

class turnPrompt : public platform::Component {
public:
    float showSeconds = 2.5f;

    void fields(platform::FieldVisitor& v) override;
    void update() override;

    // Shows the note, from the start again when it is already up.
    void show();
    void hide();
    bool shown() const { return shown_; }

private:
    void setShown(bool shown);

    bool shown_ = true;
    float hideAt = -std::numeric_limits<float>::infinity();  // the scene's time; up at the first frame
};

}  // namespace play
