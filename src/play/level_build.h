#pragma once
// The controller of one game in the scene "dualSideGame", attached to "Main Camera" beside the
// gesture reader. At scene start it dresses the scene in the chosen skin, sizes and builds the
// board; every frame it checks the end of the game, runs the clock, refreshes the counters after
// a match and dispatches taps (blocks, the four board buttons) and swipes (turning the pile).
//
// The counters' label texts are game state: the end-of-game test reads them back.
//
// Its own fields come first below, then the parts it owns and calls, each a class in its own file.
// Its sections: level_build.cpp (start, frame, deal and rebuild loop, turning, clock), selection.cpp (taps
// on blocks and matching), shuffle.cpp, hints.cpp, undo.cpp (the undo button), end_of_game.cpp
// (the end test, the win's burst of stars and the dialogs).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "board/current_level.h"
#include "board/dealing.h"
#include "board/free_pair.h"
#include "board/winnable_dealer.h"
#include "play/board_framing.h"
#include "play/board_zoom.h"
#include "play/counter_backs.h"
#include "play/game_keeper.h"
#include "play/game_record.h"
#include "play/hint_marks.h"
#include "play/keyboard_play.h"
#include "play/play_clock.h"
#include "play/side_shown.h"
#include "play/touch_owner.h"
#include "play/undo_history.h"
#include "play/undo_press.h"
#include "ui/screen_component.h"

namespace play {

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
    // A hidden game keeps itself and its clock stands still (level_build.cpp, keeping.cpp).
    void visibilityChanged(bool visible) override;

    // Decides a win or a loss from the counters' labels.
    void isGameOver();
    // Closes the exit dialog and lets play go on.
    void closeLevelExitMessage();
    // Counts the won game in the level's statistics at the time the clock shows now, once. The win
    // dialog calls it as it reads that clock, so its "solved in" and "best" lines agree.
    void recordWin();
    const GameRecord& record() const { return record_; }
    // Plays this game's first deal again from the start: all pairs back, three shuffles, the
    // clock at zero.
    void tryDealAgain();
    // The game is left through the exit dialog: nothing of it is kept.
    void leaveGame();

    // --- read by tests and tools ---
    board::currentLevel& board() { return *LoadedLevel; }
    int shuffles() const { return shuffleCount; }
    int selectionCount() const { return countOfSelection; }
    int selectedBlockNumber() const { return selectedBlocksNumbers[0]; }
    bool gameWon() const { return GameWin; }
    bool gameLost() const { return GameLoose; }
    bool exitDialogOpen() const { return levelExitMessageShowed; }
    const BoardZoom& zoom() const { return zoom_; }
    const BoardFraming& framing() const { return framing_; }
    int undoSteps() const { return undo_.steps(); }
    platform::ObjectId keyboardFocus() const { return keyboard_.focused(); }
    int redoSteps() const { return undo_.redoSteps(); }
    const UndoHistory& undoHistory() const { return undo_; }
    float clockSeconds() const { return clock_.seconds(); }
    // The level's best time in whole seconds once the game is won (-1 before), and whether this
    // win set it.
    int bestSeconds() const { return record_.bestSeconds(); }
    bool newBestTime() const { return record_.newBest(); }

private:
    // level_build.cpp
    void leaveUnplayableLevel();
    void dressInSkin();
    void chooseBoardScale();
    // Clears the board's blocks and the selection before a deal is shown.
    void clearForDeal();
    int ServiceShuffle();
    // Shows the deal the dealer kept; the free pairs it makes.
    int showWinnableDeal();
    void buildLevelWithoutNull();
    void showMenu();
    void calcTime();
    void rotateDirectLight();
    void dispatchTap();
    // What a tap on `o` does: a block is tapped, a round button pressed.
    void tapObject(platform::GameObject& o);
    // Does what this frame's keys ask for over the board, as the same taps would.
    void playByKeys();
    // The touch now coming down lands on the swipe tutorial's banner.
    bool touchOnBanner();
    void turnPile(const char* toBack, const char* toFront);
    // The side switch of every turn, at its start: the board, its marks and signs, and the note.
    void turnBoard(board::Side side);
    // Writes a counter's number into its label.
    void setCount(platform::ObjectId label, int value);

    // selection.cpp
    void tapBlock(platform::GameObject& tapedBlock);
    void drawSelection(int blockNumber);
    void undrawSelection(int blockNumber);
    // A block is selected that is taken only from the side turned away.
    bool selectedOnOtherSide() const;
    // Shows or hides the note that the pile must be turned over to take a block.
    void promptTurn(bool shown);

    // shuffle.cpp
    void SuperShuffle();
    // Shows the shuffle's deal once the dealer, stepped by update(), has kept one.
    void finishShuffle();
    void rebuildAndCount();
    // The shuffles left on their counter, the button dimmed once none is.
    void showShuffles();

    // undo.cpp
    void undoLastPair();
    void redoLastPair();
    // True while the pile turns, a dialog or the blocker is up, or the game is decided.
    bool historyWaits();
    // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z, or holding the undo button, redo.
    void readUndoKeys();

    // keeping.cpp
    // Writes the game as it stands to the kept-game file.
    void keepGame();
    // Builds the board of a kept game instead of dealing; false, after a log line, when it does
    // not fit the level read.
    bool takeBack(const levels::KeptGame& game);

    // hints.cpp
    void showFreePair();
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
    std::array<board::FreePair, 2> currentPair{};

    // --- ours: the parts the controller owns and calls ---
    UndoHistory undo_;         // the pairs taken since the deal, and putting the last one back
    HintMarks hintMarks_;      // the highlight on the hint pair until the next tap on the board
    BoardFraming framing_;     // the camera framing the pile, and the interface root framed with it
    BoardZoom zoom_;           // two fingers' (and the wheel's) zoom and pan over the framed view
    GameRecord record_;        // the game in the level's statistics: started, won, lost; the best time
    TouchOwner touchOwner_;    // whether the touch now down is the board's, the tutorial's or the blocker's
    KeyboardPlay keyboard_;    // the arrows' focus ring and the keys that tap, turn and press buttons
    SideShown sideShown_;      // which side of the pile faces the player, by the counters
    CounterBacks counterBacks_;  // the counters' backs, opaque while the board is zoomed
    UndoPress undoPress_;      // holding the undo button, which redoes
    GameKeeper keeper_;        // the game in the kept-game file, written after every move
    PlayClock clock_;          // the time played, which the clock label shows and a win is counted at
    // Deals that the solver proves winnable: always in the campaign, in a free game when chosen.
    bool winnable_ = true;
    board::WinnableDealer dealer_{board::Mode::DoubleSided};
};

}  // namespace play
