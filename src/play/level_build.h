#pragma once
// The controller of one game in the scene "dualSideGame", attached to "Main Camera" beside the
// gesture reader. At scene start it dresses the scene in the chosen skin, sizes and builds the
// board; every frame it checks the end of the game, runs the clock, refreshes the counters after
// a match and dispatches taps (blocks, the three board buttons) and swipes (turning the pile).
//
// The counters' label texts are game state: the end-of-game test reads them back.
//
// Sections: level_build.cpp (start, frame, rebuild loop, turning, clock), selection.cpp (taps on
// blocks and matching), shuffle.cpp, hints.cpp (with the pair's highlight), end_of_game.cpp (the
// end test, the win's burst of stars and the dialogs).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "board/current_level.h"
#include "board/dealing.h"
#include "board/free_pair.h"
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

    // The level file of the current selection: the campaign's or the free game's, of the kind
    // the board-kind switch names.
    static const std::optional<std::string>& chosenLevelFile();
    // Decides a win or a loss from the counters' labels.
    void isGameOver();
    // Closes the exit dialog and lets play go on.
    void closeLevelExitMessage();

    // The clock's text for `t` seconds: hours, minutes and seconds of at least two digits each.
    static std::string clockText(float t);

    // --- read by tests and tools ---
    board::currentLevel& board() { return *LoadedLevel; }
    int shuffles() const { return shuffleCount; }
    int selectionCount() const { return countOfSelection; }
    int selectedBlockNumber() const { return selectedBlocksNumbers[0]; }
    bool gameWon() const { return GameWin; }
    bool gameLost() const { return GameLoose; }
    bool exitDialogOpen() const { return levelExitMessageShowed; }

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

    // hints.cpp
    void showFreePair();
    // Lays a highlight on both blocks of the hint pair; it stays until the next tap on the board.
    void markHintPair();
    void unmarkHintPair();
    void showFreePairOnOtherSide();
    void calcFreePairDelay();

    // end_of_game.cpp
    // The short burst of stars over the emptied pile, on the frame the game is won.
    void celebrateWin();
    void showWinMessage();
    void showLooseMessage();
    void showLevelExitMessage();
    platform::GameObject& placeDialog(const platform::TemplateRef& dialog);

    std::string greenTexture;  // sky of the first skin
    std::string blueTexture;   // sky of the second skin
    platform::ObjectId myCamera;
    platform::ObjectId LevelContainer;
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
    TouchOwner touchOwner = TouchOwner::Board;
    std::array<board::FreePair, 2> currentPair{};
};

}  // namespace play
