#pragma once
// The controller of one game in the scene "dualSideGame", attached to "Main Camera" beside the
// gesture reader. At scene start it dresses the scene in the chosen skin, sizes and builds the
// board; every frame it checks the end of the game, runs the clock, refreshes the counters after
// a match and dispatches taps (blocks, the four board buttons) and swipes (turning the pile).
// Two fingers zoom and pan the board (BoardZoom); a turn of the pile zooms it out again.
//
// The counters' label texts are game state: the end-of-game test reads them back.
//
// Sections: level_build.cpp (start, frame, rebuild loop, turning, clock), selection.cpp (taps on
// blocks and matching), shuffle.cpp, hints.cpp (with the pair's highlight), undo.cpp,
// end_of_game.cpp (the end test, the win's burst of stars and the dialogs), board_view.cpp (the
// camera framing the pile, the interface kept in place on screen).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/current_level.h"
#include "board/dealing.h"
#include "board/free_pair.h"
#include "play/board_zoom.h"
#include "ui/screen_component.h"

namespace play {

class killBlock;

class levelBuild : public ui::ScreenComponent {
public:
    // The deals tried without a free pair before the rebuild loop gives up (a board with fewer than
    // two free blocks never gets one); the end-of-game rule then decides the game.
    static constexpr int maxDealsWithoutPair = board::maxDealsWithoutPair;

    platform::TemplateRef youWinMessage;
    platform::TemplateRef winOnMapMessage;
    platform::TemplateRef youLooseMessage;
    platform::TemplateRef levelExitMessage;
    platform::ObjectId transparentLock;
    platform::ObjectId shuffleIcon;
    platform::ObjectId Gestures;
    platform::ObjectId ButtonClickSound;
    platform::ObjectId BlockSelectSound;
    platform::ObjectId RotateSound;
    platform::ObjectId RemoveSound;
    platform::ObjectId timeText;  // the label "time"
    bool calcFreePair = false;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // Decides a win or a loss from the counters' labels.
    void isGameOver();
    // Closes the exit dialog and lets play go on.
    void closeLevelExitMessage();

    // --- read by tests and tools ---
    board::currentLevel& board() { return *LoadedLevel; }
    int shuffles() const { return shuffleCount; }
    int selectionCount() const { return countOfSelection; }
    int selectedBlockNumber() const { return selectedBlocksNumbers[0]; }
    bool gameWon() const { return GameWin; }
    bool gameLost() const { return GameLoose; }
    bool exitDialogOpen() const { return levelExitMessageShowed; }
    const BoardZoom& zoom() const { return zoom_; }
    int undoSteps() const { return static_cast<int>(takenPairs.size()); }
    // The level's best time in whole seconds once the game is won (-1 before), and whether this
    // win set it.
    int bestSeconds() const { return bestTime; }
    bool newBestTime() const { return newBest; }
    // Counts the won game in the level's statistics at the time the clock shows now, once. The win
    // dialog calls it as it reads that clock, so its "solved in" and "best" lines agree.
    void recordWin();

private:
    // Who a touch belongs to, decided when it comes down.
    enum class TouchOwner { Board, Tutorial, Blocker };

    // level_build.cpp
    TouchOwner ownerOfNewTouch() const;
    void leaveUnplayableLevel();
    void dressInSkin();
    void chooseBoardScale();
    int ServiceShuffle();
    void buildLevelWithoutNull();
    void showMenu();
    void calcTime();
    void rotateDirectLight();
    void dispatchTap();
    void turnPile(const char* toBack, const char* toFront);
    // Writes a counter's number into its label.
    void setCount(platform::ObjectId label, int value);

    // selection.cpp
    void tapBlock(platform::GameObject& tapedBlock);
    void drawSelection(int blockNumber);
    void undrawSelection(int blockNumber);
    // A clone of `look` laid on the block at the board's scale, as its child named `name`.
    platform::GameObject& addBlockMarker(platform::GameObject& block, const platform::Prefab& look, const char* name);

    // shuffle.cpp
    void SuperShuffle();
    void Shuffle();
    void rebuildAndCount();

    // undo.cpp
    // Keeps a pair being removed for undo: its numbers and its blocks' places before they go.
    void keepForUndo();
    void undoLastPair();

    // hints.cpp
    void showFreePair();
    // Lays a highlight on both blocks of the hint pair; it stays until the next tap on the board.
    void markHintPair();
    void unmarkHintPair();
    void showFreePairOnOtherSide();
    void calcFreePairDelay();

    // end_of_game.cpp
    // Counts a lost game in the level's statistics when it is decided (a won one: recordWin).
    void recordLoss();
    // The short burst of stars over the emptied pile, on the frame the game is won.
    void celebrateWin();
    void showWinMessage();
    void showLooseMessage();
    void showLevelExitMessage();
    platform::GameObject& placeDialog(const platform::TemplateRef& dialog);

    // board_view.cpp
    // Moves the camera so that the pile fills the screen between the counters and the button bar,
    // and carries everything drawn over the board along so that it keeps its size and place.
    void frameBoard();

    std::string greenTexture;  // sky of the first skin
    std::string blueTexture;   // sky of the second skin
    platform::ObjectId myCamera;
    platform::ObjectId LevelContainer;
    // Holds the counters, buttons, blockers and dialogs: the view of the scene as laid out, moved
    // with the framed camera (see board_view.cpp).
    platform::ObjectId interfaceFrame;
    std::unique_ptr<board::currentLevel> LoadedLevel;
    platform::TemplateRef select;
    platform::TemplateRef hintMark;  // "blocks/hint"
    std::array<platform::ObjectId, 2> hintMarks{};
    int countOfSelection = 0;
    std::array<int, 2> selectedBlocksNumbers{};
    std::array<int, 2> selectedBlocksIDs{};
    std::array<std::array<int, 3>, 2> selectedBlocksCoords{};
    platform::ObjectId freePairText;
    platform::ObjectId blockCountText;
    platform::ObjectId shuffleCountText;
    int shuffleCount = 3;
    platform::ObjectId buttons;
    platform::ObjectId directLight;
    float localSize = 1.0f;
    bool pyramidRotating = false;
    bool shuffling = false;
    bool menuShowed = true;
    bool LooseMessageShowed = false;
    bool WinMessageShowed = false;
    bool levelExitMessageShowed = false;
    bool gameIsOver = false;
    bool GameWin = false;
    bool GameLoose = false;
    int iteration = 0;
    int bestTime = -1;
    bool newBest = false;
    bool winRecorded = false;
    float clockShown = 0.0f;  // the time the clock label shows, in seconds
    TouchOwner touchOwner = TouchOwner::Board;
    BoardZoom zoom_;
    std::array<board::FreePair, 2> currentPair{};
    // A removed pair as undo puts it back: block numbers, and the blocks' local transforms.
    struct TakenPair {
        std::array<int, 2> numbers{};
        std::array<platform::Transform, 2> places{};
    };
    std::vector<TakenPair> takenPairs;  // since the last deal, oldest first
};

}  // namespace play
