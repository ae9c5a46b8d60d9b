/*
 * Runs a three-container level carousel: it builds the previews around the stored level, slides
 * them on input and republishes the centre level after each move. Input in update only sets
 * LockControl and one of two direction flags; the swipe methods then advance the containers frame
 * by frame until the centre one arrives, and finishMove shifts the slots, builds one new preview
 * and unlocks. Containers are tracked by object id, and CentralContainerNumber is the zero-based
 * index from which the labels, the selection and the neighbouring previews derive. Previews are
 * built by the startNewGame component on the main camera, so that object must carry it.
 */
#include "levelchoice/level_select.h"

#include "catalogue/current_state.h"
#include "catalogue/level_statistics.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "input/touch_control.h"
#include "levelchoice/start_new_game.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "ui/clock_text.h"

namespace levelchoice {

using GameSettings::CurrentState;

void LevelSelect::fields(platform::FieldVisitor& v) {
    v.field("CurrentLevelNumberMesh", CurrentLevelNumberMesh);
    v.field("CurrentLevelName", CurrentLevelName);
    v.field("LeftPlusContainerPosition", LeftPlusContainerPosition);
    v.field("LeftContainerPosition", LeftContainerPosition);
    v.field("CentralContainerPosition", CentralContainerPosition);
    v.field("RightContainerPosition", RightContainerPosition);
    v.field("RightPlusContainerPosition", RightPlusContainerPosition);
    v.field("SwipeSpeed", SwipeSpeed);
}

void LevelSelect::start() {
    TouchControl = objectId("Main Camera");
    content = objectId("content");
    myCamera = firstCameraId();
    gui_arrow_left = objectId("gui_arrow_left");
    gui_arrow_right = objectId("gui_arrow_right");
    gui_checkbox = objectId("gui_checkbox");
    bestTimeLabel = objectId("CurrentLevelBest");

    platform::GameObject* parent = scene().get(content);
    const auto makeContainer = [&](const char* name, const glm::vec3& position) {
        platform::GameObject& container = scene().create(name, parent);
        container.setPosition(position);
        return container.id();
    };
    // The ids must be stored before FillContainer runs, since it finds its container through these
    // members.
    LeftContainer = makeContainer("LeftContainer", LeftContainerPosition);
    CentralContainer = makeContainer("CentralContainer", CentralContainerPosition);
    RightContainer = makeContainer("RightContainer", RightContainerPosition);

    // The catalogue must be refreshed first: the lines below dereference CurrentState::levels and
    // read the stored kind and level number.
    CurrentState::refreshCatalogue(app());
    single = CurrentState::singleSided();
    const levels::MahjongLevels& catalogue = *CurrentState::levels;
    LevelCount = static_cast<int>(single ? catalogue.SingleLevels.size() : catalogue.DualLevels.size());
    if (LevelCount == 0) {
        app().log().write(std::string("newGame: the catalogue holds no ") + (single ? "single" : "double") +
                          "-sided levels; there is nothing to show");
        ShowCurrentLevel();
        return;
    }
    int n = single ? CurrentState::SelectedSingleLevelNumber : CurrentState::SelectedDualLevelNumber;
    if (n < 0 || n >= LevelCount) {
        app().log().write("newGame: the stored level number " + std::to_string(n) + " lies outside the " +
                          std::to_string(LevelCount) + " levels; the first level is shown");
        n = 0;
    }
    CentralContainerNumber = n;
    // Neighbours wrap: with 10 levels and n = 0 the left preview shows entry 9 and the right one
    // entry 1. With a single level all three containers show entry 0.
    FillContainer("left", wrapped(n - 1));
    FillContainer("center", n);
    FillContainer("right", wrapped(n + 1));
    ShowCurrentLevel();
}

void LevelSelect::update() {
    if (const platform::GameObject* pressed = platform::pressedObject(scene(), myCamera)) {
        if (pressed->name == "gui_arrow_left") startMoveRight();
        if (pressed->name == "gui_arrow_right") startMoveLeft();
    }
    const platform::Input& in = app().input();
    // A held key chains moves, as the next one starts in the first frame after the lock is
    // released. With both keys held Right wins, because its call takes the lock first.
    if (in.keyHeld(platform::Key::Right)) startMoveLeft();
    if (in.keyHeld(platform::Key::Left)) startMoveRight();
    if (SwipeLevelToRightAction) SwipeLevelToRight();
    if (SwipeLevelToLeftAction) SwipeLevelToLeft();
    // Per frame, not per second: the turn is part of the look, and it carries on where it was.
    if (!LockControl && !single) {
        if (platform::GameObject* centre = scene().get(CentralContainer)) centre->rotateLocal({0.0f, 1.0f, 0.0f});
        scene().requestFrame();
    }
    if (LockControl) return;
    const platform::GameObject* camera = scene().get(TouchControl);
    input::touchControl* touch = camera ? camera->getComponent<input::touchControl>() : nullptr;
    if (!touch) return;
    const std::string word = touch->touchDetected();
    if (touch->touchZoneName != "TouchZone") return;
    if (word == "left") startMoveLeft();
    if (word == "right") startMoveRight();
}

void LevelSelect::startMoveLeft() {
    // The lock keeps the two direction flags from being set together, and an empty catalogue never
    // starts a move.
    if (LockControl || LevelCount == 0) return;
    playClip(gui_arrow_left, "swipe");
    LockControl = true;
    SwipeLevelToLeftAction = true;
}

void LevelSelect::startMoveRight() {
    if (LockControl || LevelCount == 0) return;
    playClip(gui_arrow_right, "swipe");
    LockControl = true;
    SwipeLevelToRightAction = true;
}

// The fraction step / distance scales the remaining vector: 2 units away with a step of 0.5 moves
// a quarter of the way. With a step of zero or more, a distance of zero takes the landing branch
// and is never divided by. A missing container counts as arrived, which lets a move end instead of
// holding the lock forever.
bool LevelSelect::moveToward(platform::ObjectId container, const glm::vec3& target, float step) {
    platform::GameObject* c = scene().get(container);
    if (!c) return true;
    const glm::vec3 from = c->position();
    const float distance = glm::length(target - from);
    if (distance <= step) {
        c->setPosition(target);
        return true;
    }
    c->setPosition(from + (target - from) * (step / distance));
    return false;
}

void LevelSelect::SwipeLevelToLeft() {
    const float step = scene().deltaTime() * SwipeSpeed;
    moveToward(LeftContainer, LeftPlusContainerPosition, step);
    const bool arrived = moveToward(CentralContainer, LeftContainerPosition, step);
    moveToward(RightContainer, CentralContainerPosition, step);
    if (!arrived) return;
    SwipeLevelToLeftAction = false;
    finishMove(+1);
}

void LevelSelect::SwipeLevelToRight() {
    const float step = scene().deltaTime() * SwipeSpeed;
    moveToward(LeftContainer, CentralContainerPosition, step);
    const bool arrived = moveToward(CentralContainer, RightContainerPosition, step);
    moveToward(RightContainer, RightPlusContainerPosition, step);
    if (!arrived) return;
    SwipeLevelToRightAction = false;
    finishMove(-1);
}

void LevelSelect::finishMove(int next) {
    // The move's arrival is the centre container's alone: the others stop wherever they are.
    const bool toLeft = next > 0;
    // These are references to the slot members, not copies, so the assignments below rewrite
    // LeftContainer and RightContainer themselves.
    platform::ObjectId& outgoing = toLeft ? LeftContainer : RightContainer;
    platform::ObjectId& incoming = toLeft ? RightContainer : LeftContainer;
    rename(outgoing, toLeft ? "LeftPlusContainer" : "RightPlusContainer");
    rename(CentralContainer, toLeft ? "LeftContainer" : "RightContainer");
    rename(incoming, "CentralContainer");
    if (platform::GameObject* gone = scene().get(outgoing)) scene().destroy(*gone);
    // The old centre takes the slot just emptied and the arriving container becomes the centre.
    // For a moment `incoming` and CentralContainer hold the same id, until enterContainer gives
    // that slot a new container.
    outgoing = CentralContainer;
    CentralContainer = incoming;
    // Moving on from index 9 of 10 levels gives wrapped(10) = 0 as the centre and index 1 for the
    // new preview.
    CentralContainerNumber = wrapped(CentralContainerNumber + next);
    enterContainer(incoming, toLeft ? "RightContainer" : "LeftContainer",
                   toLeft ? RightContainerPosition : LeftContainerPosition, toLeft ? "right" : "left",
                   wrapped(CentralContainerNumber + next));
    ShowCurrentLevel();
    LockControl = false;
}

void LevelSelect::enterContainer(platform::ObjectId& slot, const char* name, const glm::vec3& position, const char* side,
                                 int levelNumber) {
    platform::GameObject& container = scene().create(name);
    container.setPosition(position);
    // `slot` refers to the member that FillContainer looks up for `side`, so it has to hold the
    // new id before the call, and the two arguments must name the same side.
    slot = container.id();
    FillContainer(side, levelNumber);
    container.setParent(scene().get(content), true);
}

void LevelSelect::FillContainer(const std::string& side, int levelNumber) {
    platform::ObjectId id;
    if (side == "left") id = LeftContainer;
    else if (side == "center") id = CentralContainer;
    else if (side == "right") id = RightContainer;
    else return;
    platform::GameObject* container = scene().get(id);
    const levels::LevelEntry* level = entry(levelNumber);
    const platform::GameObject* camera = scene().get(TouchControl);
    startNewGame* screen = camera ? camera->getComponent<startNewGame>() : nullptr;
    if (!container || !level || !screen) return;
    screen->LevelToContainer(*container, level->fileName, levelNumber, single ? "single" : "dual");
}

void LevelSelect::ShowCurrentLevel() {
    const levels::LevelEntry* level = entry(CentralContainerNumber);
    if (!level) {
        setActive(gui_checkbox, false);
        setLabel(bestTimeLabel, "");
        return;
    }
    // Index 4 of 10 reads "5 / 10"; the selection below stores the zero-based 4.
    const std::string number = std::to_string(CentralContainerNumber + 1);
    setLabel(CurrentLevelNumberMesh, number + " / " + std::to_string(LevelCount));
    setLabel(CurrentLevelName, number);
    // Only the shown kind's selection changes; nothing is saved until the player starts a game.
    if (single) {
        CurrentState::SelectedSingleLevelFile = level->fileName;
        CurrentState::SelectedSingleLevelNumber = CentralContainerNumber;
    } else {
        CurrentState::SelectedDualLevelFile = level->fileName;
        CurrentState::SelectedDualLevelNumber = CentralContainerNumber;
    }
    setActive(gui_checkbox, level->solved);
    if (level->solved) playClip(gui_checkbox, "Check");
    const levels::BoardKind kind = single ? levels::BoardKind::SingleSided : levels::BoardKind::DoubleSided;
    // A negative bestSeconds stands for no recorded time and blanks the label, while 0 is still
    // shown as a time.
    const int best = CurrentState::levelStatistics(app()).record(kind, level->fileName).bestSeconds;
    setLabel(bestTimeLabel, best >= 0 ? ui::bestTimeText(best) : "");
}

// Does not wrap: an index outside the list gives nullptr, so callers pass theirs through wrapped()
// or check it first. The pointer leads into the catalogue's own list and holds only as long as
// that list is unchanged.
const levels::LevelEntry* LevelSelect::entry(int k) const {
    if (!CurrentState::levels) return nullptr;
    const auto at = [k](const auto& list) -> const levels::LevelEntry* {
        return k >= 0 && k < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(k)] : nullptr;
    };
    return single ? at(CurrentState::levels->SingleLevels) : at(CurrentState::levels->DualLevels);
}

// The remainder of a negative number is negative or zero in C++, hence the added LevelCount: for k
// = -1 and 10 levels, -1 + 10 = 9. An empty list gives 0 rather than dividing by zero.
int LevelSelect::wrapped(int k) const { return LevelCount == 0 ? 0 : ((k % LevelCount) + LevelCount) % LevelCount; }

void LevelSelect::rename(platform::ObjectId container, const char* name) {
    if (platform::GameObject* c = scene().get(container)) c->name = name;
}

}  // namespace levelchoice
