#pragma once
// Turns one finger's touch into a gesture word: "tap", "left", "right", "up", "down" or
// "notDetect". It sits on "Main Camera"; the game and the carousel ask it for the word of the
// frame, and it remembers whether the last touch began on the object named "TouchZone".
// A touch that began before this scene (a lift carried over from the last screen) gives no word.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace input {

class touchControl : public platform::Component {
public:
    std::string touchZoneName;  // "TouchZone" when the last touch began over it

    void start() override;
    // Reads every touch's beginning even in frames where nobody asks for the word.
    void update() override { touchDetected(); }

    // The gesture word of this frame; the same however often it is asked within the frame.
    std::string touchDetected();
    // True in the frame in which a lone touch comes down.
    bool touchBegan() const;
    // The dominant direction of a swipe vector; a part that is zero leaves the other to decide,
    // and only the zero vector gives "notDetect".
    static std::string calcDirection(glm::vec2 CurrentChange);
    // Notes whether the collider under `tapPoint` belongs to "TouchZone".
    void DetectTouchZoneName(glm::vec2 tapPoint);

private:
    void calcSwypeDistance() {}  // the threshold is fixed

    platform::ObjectId myCamera;
    std::optional<glm::vec2> BeganPosition;  // none until a touch comes down in this scene
    glm::vec2 EndedPosition{0.0f};
    int swypeDistance = 100;
};

}  // namespace input
