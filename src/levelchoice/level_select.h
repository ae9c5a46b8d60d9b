#pragma once
// The level carousel of the new-game screen: three carousel containers under "content" hold the
// previews of the previous, the selected and the next level of the board kind chosen, the list
// wrapping round at both ends. The arrows, the arrow keys and a horizontal swipe that began on
// "TouchZone" slide all three one slot at a constant speed; when the centre one arrives, the
// container that left the view is destroyed and a new one enters at the far slot with the next
// preview, so each move builds exactly one preview. The centre level is the selection: it goes
// into CurrentState with the number labels, the solved mark and the best time of a level won
// before ("CurrentLevelBest") after every move. In double-sided
// mode the centre preview turns a degree a frame while the carousel rests.
//
// At start it builds the catalogue and reads the settings file over it, so it must start before
// startNewGame, which shows the stored switches: the scene lists it first.
#include <string>

#include <glm/glm.hpp>

#include "ui/screen_component.h"

namespace levels {
struct LevelEntry;
}

namespace levelchoice {

class LevelSelect : public ui::ScreenComponent {
public:
    platform::ObjectId CurrentLevelNumberMesh;  // "N / M"
    platform::ObjectId CurrentLevelName;        // "N"
    glm::vec3 LeftPlusContainerPosition{0.0f};  // where a container leaves on the left
    glm::vec3 LeftContainerPosition{0.0f};
    glm::vec3 CentralContainerPosition{0.0f};
    glm::vec3 RightContainerPosition{0.0f};
    glm::vec3 RightPlusContainerPosition{0.0f};  // where a container leaves on the right
    float SwipeSpeed = 5.0f;                     // world units per second

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // --- read by tests and tools ---
    int centralNumber() const { return CentralContainerNumber; }
    int levelCount() const { return LevelCount; }
    bool moving() const { return LockControl; }

private:
    // Builds the preview of entry `levelNumber` of the kind's list into the container of `side`
    // ("left", "center" or "right").
    void FillContainer(const std::string& side, int levelNumber);
    // Publishes the centre level: labels, selection, solved mark, best time.
    void ShowCurrentLevel();
    // One frame of a move to the left (the next level comes to the centre).
    void SwipeLevelToLeft();
    // One frame of a move to the right (the previous level comes to the centre).
    void SwipeLevelToRight();
    // Ends a move once the centre container has arrived: the container that left the view goes, a
    // new one enters at the far slot with the preview `next` (+1 or -1) beyond the new centre.
    void finishMove(int next);
    void startMoveLeft();
    void startMoveRight();

    // The entry of the kind's list at `k`, wrapped into the list; nullptr when the list is empty.
    const levels::LevelEntry* entry(int k) const;
    int wrapped(int k) const;
    // Moves a container along the straight line toward `target` by at most `step`, landing on it
    // when within reach; true once it stands there (or is gone).
    bool moveToward(platform::ObjectId container, const glm::vec3& target, float step);
    // A new empty container as `slot`, placed at `position`, filled for `side`, then put under
    // `content`.
    void enterContainer(platform::ObjectId& slot, const char* name, const glm::vec3& position, const char* side,
                        int levelNumber);
    void rename(platform::ObjectId container, const char* name);

    platform::ObjectId TouchControl;  // "Main Camera", holding the gesture reader and startNewGame
    platform::ObjectId content;
    platform::ObjectId myCamera;
    platform::ObjectId gui_arrow_left;
    platform::ObjectId gui_arrow_right;
    platform::ObjectId gui_checkbox;
    platform::ObjectId bestTimeLabel;
    bool SwipeLevelToLeftAction = false;
    bool SwipeLevelToRightAction = false;
    bool LockControl = false;
    platform::ObjectId LeftContainer;
    platform::ObjectId CentralContainer;
    platform::ObjectId RightContainer;
    int LevelCount = 0;
    int CentralContainerNumber = 0;
    bool single = false;  // the board kind, read once at start
};

}  // namespace levelchoice
