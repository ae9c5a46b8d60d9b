#include "play/level_build.h"

#include <chrono>
#include <utility>

#include "campaign/chosen_level.h"
#include "catalogue/current_state.h"
#include "catalogue/kept_game.h"
#include "preferences/deal_choice.h"
#include "catalogue/mahjong_levels.h"
#include "input/touch_control.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "play/blocked_tap.h"
#include "ui/clock_text.h"

namespace play {

using GameSettings::CurrentState;

// timeText is public but not visited: start() finds it by name, like the other counter labels.
void levelBuild::fields(platform::FieldVisitor& v) {
    v.field("youWinMessage", youWinMessage);
    v.field("winOnMapMessage", winOnMapMessage);
    v.field("youLooseMessage", youLooseMessage);
    v.field("levelExitMessage", levelExitMessage);
    v.field("transparentLock", transparentLock);
    v.field("shuffleIcon", shuffleIcon);
    v.field("Gestures", Gestures);
    v.field("ButtonClickSound", ButtonClickSound);
    v.field("BlockSelectSound", BlockSelectSound);
    v.field("RotateSound", RotateSound);
    v.field("RemoveSound", RemoveSound);
}

void levelBuild::start() {
    app().setSleepTimeout(-1);
    dressInSkin();
    chooseBoardScale();
    myCamera = firstCameraId();

    const campaign::ChosenLevel chosen = campaign::chosenLevel(app().log());
    const bool single = chosen.singleSided();
    LoadedLevel = std::make_unique<board::currentLevel>(scene(), single ? board::Mode::SingleSided : board::Mode::DoubleSided);
    LoadedLevel->localSize = localSize;
    const std::optional<std::string>& file = chosen.file;
    if (!file) {
        app().log().write(std::string("no ") + (single ? "single" : "double") + "-sided level is chosen; the game does not start");
        leaveUnplayableLevel();
        return;
    }
    if (!LoadedLevel->readLevelFromAssets(*file)) {
        leaveUnplayableLevel();
        return;
    }
    // The deal of the day is the same board for everyone: its own seed, always winnable, and no
    // bound on time, which would let a slow machine keep another deal than a fast one.
    if (chosen.daily) app().random().seed(chosen.daily->seed);
    winnable_ = chosen.campaign || chosen.daily || GameSettings::winnableDealsChosen(app().prefs());
    dealer_ = board::WinnableDealer(LoadedLevel->mode, chosen.daily ? board::untimedBounds : board::DealBounds{});
    LevelContainer = objectId("LevelContainer");
    keeper_.start(app(), chosen, LoadedLevel->levelText(), LoadedLevel->pile);
    // "Continue" and trying a deal again hand the game over; anything else deals a new one, which
    // replaces the kept game at once.
    const std::optional<levels::KeptGame> kept = std::exchange(levels::GameToResume::next, std::nullopt);
    const bool playedAgain = std::exchange(levels::GameToResume::playedAgain, false);
    if (kept && kept->levelFile == *file && takeBack(*kept)) {
        if (playedAgain) record_.started(app(), chosen.kind, *file);
        else record_.resumed(chosen.kind, *file);
        setActive(Gestures, false);  // the player has turned this pile before
    } else {
        // The first deal is made while the scene loads, before its first picture.
        if (winnable_) dealer_.deal(LoadedLevel->pile, app().random());
        buildLevelWithoutNull();
        record_.started(app(), chosen.kind, *file);
    }
    if (chosen.daily) record_.playsDaily(chosen.daily->day);
    keepGame();

    zoom_.attach(scene(), myCamera, LevelContainer);
    select = app().resources().loadTemplate("blocks/select");
    hintMarks_.load(app().resources());
    keyboard_.load(app().resources());
    freePairText = objectId("freePairText");
    blockCountText = objectId("blockCountText");
    shuffleCountText = objectId("shuffleCountText");
    timeText = objectId("time");

    setCount(freePairText, LoadedLevel->countFreePair());
    setCount(blockCountText, LoadedLevel->blocksCount());
    showShuffles();  // a game taken back may have none left

    buttons = objectId("buttons");
    directLight = objectId("Directional light");
    menuShowed = false;
    sideShown_.attach(scene(), !single);  // before the framing, which keeps the board clear of it
    counterBacks_.attach(scene());
    framing_.frame(scene(), myCamera, LevelContainer, app().screenSize(), buttons, Gestures, !single);
}

void levelBuild::leaveUnplayableLevel() {
    // An empty board would count as won at once. The reader has logged why; back to the screen
    // that offered the level, with nothing marked solved and nothing saved.
    leaveFor(campaign::chosenLevel(app().log()).backScene());
}

void levelBuild::dressInSkin() {
    platform::GameObject* sky = scene().find("skyBox");
    const bool night = CurrentState::gui_switcher1;
    std::string& texture = night ? blueTexture : greenTexture;
    texture = night ? "textures/texture2" : "textures/texture";
    if (sky) {
        if (sky->mesh) {
            sky->mesh->texture = texture;
            // The wood's bright canopy in shade, so that the pile's pale faces stand out from it.
            sky->mesh->tint = night ? glm::vec4(1.0f) : glm::vec4(0.45f, 0.45f, 0.45f, 1.0f);
        }
        sky->setLocalEulerAngles({0.0f, 0.0f, night ? 67.0f : 284.0f});
    }
    if (!night) return;
    if (platform::GameObject* sun = scene().find("Directional light"); sun && sun->light) {
        sun->light->intensity = 0.62f;
        sun->light->color = {0.87f, 0.72f, 0.25f, 1.0f};
    }
    if (platform::GameObject* lamp = scene().find("Point light"); lamp && lamp->light) {
        lamp->light->intensity = 0.94f;
        lamp->light->color = {0.3098f, 0.3921f, 0.9176f, 1.0f};
    }
}

void levelBuild::chooseBoardScale() {
    const campaign::ChosenLevel chosen = campaign::chosenLevel(app().log());
    if (!chosen.singleSided()) {
        setActive(Gestures, true);
    }
    localSize = chosen.size;
}

void levelBuild::clearForDeal() {
    if (platform::GameObject* pyramid = scene().find("pyramid")) pyramid->local.scale = glm::vec3(1.0f);
    countOfSelection = 0;
    selectedBlocksNumbers = {0, 0};
    selectedBlocksIDs = {0, 0};
    undo_.clear();  // a deal numbers the blocks anew: undo never reaches past it
    LoadedLevel->clearBlocksOnScene();
}

int levelBuild::ServiceShuffle() {
    clearForDeal();
    LoadedLevel->buildLevel();
    return LoadedLevel->countFreePair();
}

int levelBuild::showWinnableDeal() {
    clearForDeal();
    const board::Side facing = LoadedLevel->pile.facing;
    LoadedLevel->pile = dealer_.pile();
    LoadedLevel->pile.facing = facing;
    LoadedLevel->buildDealt();
    return LoadedLevel->countFreePair();
}

void levelBuild::buildLevelWithoutNull() {
    // The dealer's deal is shown as it is; only one without a free pair (the dealer found no
    // winnable deal within its bounds) is dealt again, as a deal always was.
    int deals = 1;
    int pairs = winnable_ ? showWinnableDeal() : ServiceShuffle();
    while (pairs == 0) {
        if (deals == maxDealsWithoutPair) {
            app().log().write("no deal of " + std::to_string(deals) +
                              " had a free pair; the board is left as dealt");
            // The end-of-game rule decides on the next frame: with fewer than two free blocks
            // no deal can help, and the game is lost.
            calcFreePair = true;
            break;
        }
        app().log().write("РЕБИЛД");
        ++deals;
        pairs = ServiceShuffle();
    }
    keeper_.dealt(LoadedLevel->pile);
}

void levelBuild::update() {
    if (!app().pendingScene().empty()) return;  // leaving: this frame is the last
    const platform::GameObject* container = scene().get(LevelContainer);
    pyramidRotating = container && container->clips && container->clips->isPlaying();

    if (GameWin && !WinMessageShowed) {
        showWinMessage();
        WinMessageShowed = true;
    }
    if (GameLoose && !LooseMessageShowed) {
        showLooseMessage();
        LooseMessageShowed = true;
    }
    calcTime();
    sideShown_.show(scene(), LoadedLevel->pile.facing, selectedOnOtherSide());
    // A shuffle's winnable dealing runs a slice a frame, behind the blocker.
    if (!dealer_.done()) dealer_.step(app().random(), board::WinnableDealer::Clock::now() + std::chrono::milliseconds(4));
    if (calcFreePair) {
        setCount(freePairText, LoadedLevel->countFreePair());
        setCount(blockCountText, LoadedLevel->blocksCount());
        const bool wonBefore = GameWin;
        isGameOver();
        if (GameWin && !wonBefore) celebrateWin();
        calcFreePair = false;
    }
    if (!menuShowed) showMenu();
    if (app().input().keyPressed(platform::Key::Escape) && !LooseMessageShowed && !WinMessageShowed) {
        showLevelExitMessage();
    }
    readUndoKeys();

    if (!isShown(transparentLock)) playByKeys();
    // A new shape of the screen is fitted between touches, so no block moves under a finger.
    if (app().input().touchCount() == 0 && framing_.refit(scene(), app().screenSize())) zoom_.reset(scene());
    zoom_.follow(scene(), app().input(), !pyramidRotating && !isShown(transparentLock));
    counterBacks_.follow(scene(), zoom_.scale(scene()) > 1.0f);
    input::touchControl* touch = gameObject().getComponent<input::touchControl>();
    if (!touch) return;
    platform::Input& input = app().input();
    if (touch->touchBegan()) {
        touchOwner_.touchBegan(isShown(transparentLock), touchOnBanner());
        const platform::GameObject* pressed =
            input.touchCount() > 0 ? platform::objectAt(scene(), myCamera, input.touch(0).position) : nullptr;
        undoPress_.began(pressed && pressed->name == "undo_button", scene().time());
    }
    const bool held = input.touchCount() == 1 && input.touch(0).phase != platform::TouchPhase::Ended &&
                      input.touch(0).phase != platform::TouchPhase::Canceled;
    if (undoPress_.holdDue(held, scene().time())) {
        playSound(ButtonClickSound);
        redoLastPair();
    }
    if (const std::optional<float> due = undoPress_.dueAt()) scene().wakeAt(*due);
    const std::string word = touch->touchDetected();
    // A touch that began over a dialog or the blocker, or that ends while one is up, is not the
    // board's: a press on "No" must not fall through to the block beneath it. The last finger of
    // a pinch lifted is no tap or swipe either.
    if (word == "notDetect" || touchOwner_.owner() == TouchOwner::Owner::Blocker || isShown(transparentLock) || zoom_.fingersPinched()) return;
    if (word == "tap") {
        // Any tap hides the swipe tutorial; only one on its banner does nothing else.
        const bool onBanner = touchOwner_.owner() == TouchOwner::Owner::Tutorial;
        setActive(Gestures, false);
        if (!onBanner) dispatchTap();
    }
    if (LoadedLevel->mode == board::Mode::SingleSided) return;
    if (word == "left") turnPile("rotateToBackLeft", "rotateToFrontLeft");
    if (word == "right") turnPile("rotateToBackRight", "rotateToFrontRight");
}

void levelBuild::dispatchTap() {
    if (app().input().touchCount() == 0) return;
    hintMarks_.clear(scene());
    if (platform::GameObject* hitObject = platform::objectAt(scene(), myCamera, app().input().touch(0).position)) tapObject(*hitObject);
}

void levelBuild::tapObject(platform::GameObject& o) {
    if (o.tag == "block" && !pyramidRotating) {
        tapBlock(o);
        setCount(freePairText, LoadedLevel->countFreePair());
    }
    if (o.name == "menu_button") {
        playSound(ButtonClickSound);
        showLevelExitMessage();
    }
    if (!pyramidRotating && o.name == "shuffle_button") {
        // With no shuffle left the button only shakes, silently, as a blocked block does.
        if (shuffleCount < 1) {
            blockedTap::show(o);
        } else {
            playSound(ButtonClickSound);
            SuperShuffle();
        }
    }
    if (o.name == "undo_button" && !undoPress_.redid()) {
        playSound(ButtonClickSound);
        undoLastPair();
    }
    if (o.name == "help_button") {
        playSound(ButtonClickSound);
        if (labelText(freePairText) != "0") showFreePair();
    }
}

void levelBuild::playByKeys() {
    using Act = KeyboardPlay::Act;
    const Act act = keyboard_.follow(scene(), myCamera, app().input(), *LoadedLevel);
    if (act == Act::Turn && !CurrentState::gui_switcher2 && !pyramidRotating) turnPile("rotateToBackLeft", "rotateToFrontLeft");
    // The other keys tap what they name, so they do just what the tap does.
    platform::GameObject* target = nullptr;
    if (act == Act::Tap) target = scene().get(keyboard_.focused());
    if (act == Act::Hint) target = scene().find("help_button");
    if (act == Act::Shuffle) target = scene().find("shuffle_button");
    if (!target) return;
    hintMarks_.clear(scene());
    tapObject(*target);
}

bool levelBuild::touchOnBanner() {
    if (!isShown(Gestures) || app().input().touchCount() == 0) return false;
    const platform::GameObject* hit = platform::objectAt(scene(), myCamera, app().input().touch(0).position);
    return hit && hit == scene().get(Gestures);
}

void levelBuild::turnPile(const char* toBack, const char* toFront) {
    const bool toTheBack = LoadedLevel->pile.facing == board::Side::Front;
    playClip(LevelContainer, toTheBack ? toBack : toFront);
    zoom_.reset(scene());
    playSound(RotateSound);
    turnBoard(toTheBack ? board::Side::Back : board::Side::Front);
}

void levelBuild::turnBoard(board::Side side) {
    LoadedLevel->turnTo(side);
    hintMarks_.showTurnSigns(scene(), LoadedLevel->pile);
    promptTurn(false);
    keepGame();
}

void levelBuild::showMenu() {
    // Straight from the command line the buttons stand in place in the first picture.
    if (platform::GameObject* o = scene().get(buttons); o && o->clips) {
        CurrentState::directStart ? o->clips->playEnd("ShowMenu") : o->clips->play("ShowMenu");
    }
    CurrentState::directStart = false;
    menuShowed = true;
}

void levelBuild::calcTime() {
    // Only time played counts: the clock stands while the game is hidden.
    clock_.follow(scene().time(), app().visible());
    setLabel(timeText, ui::clockText(clock_.seconds()));
    if (app().visible()) scene().wakeAt(clock_.nextSecondAt());  // the clock's next second
}

void levelBuild::rotateDirectLight() {
    platform::GameObject* light = scene().get(directLight);
    if (!light) return;
    const glm::vec3 angles = light->eulerAngles();
    light->setEulerAngles({42.0f, angles.y + 0.2f, 5.0f});
}

void levelBuild::setCount(platform::ObjectId label, int value) { setLabel(label, std::to_string(value)); }

}  // namespace play
