// [LevelChoice][Carousel] the three previews of the new-game screen: where they start, how the
// arrows, keys and swipes move them round the list, what reaches CurrentState, the solved mark and
// the turn of the centre preview, the best time under a level won before.
#include "catalogue/level_statistics.h"
#include "new_game_fixture.h"
#include "ui/clock_text.h"

namespace {

using GameSettings::CurrentState;
using newgame_testing::NewGameScreen;

// Opens the new-game screen on stored selections, moves the carousel by arrows, keys and swipes,
// and compares the three previews with the cells of the packaged level files. Most tests follow
// one path: store() writes a settings file and forgets the process state, open() reads it back and
// runs a frame, an input starts a move, and settle() runs frames until it ends. Labels, the solved
// mark, the best time and CurrentState are read after settling, because they belong to the level
// that has arrived at the centre. List positions count from 0, while file names and labels count
// from 1.
TEST_F(NewGameScreen, StartShowsTheStoredLevelBetweenItsNeighboursWrappingAtTheEnds) {
    struct Case {
        bool single;
        int stored;
        int left, centre, right;
    };
    const int lastDual = packagedLevels(false) - 1, lastSingle = packagedLevels(true) - 1;
    // The cases sit on both ends of the double-sided list, where a neighbour wraps round: with the
    // first level at the centre the last one is on the left, and with the last at the centre the
    // first is on the right.
    for (const Case& c : {Case{false, 0, lastDual, 0, 1}, Case{false, lastDual, lastDual - 1, lastDual, 0},
                          Case{true, 4, 3, 4, 5}, Case{true, 0, lastSingle, 0, 1}}) {
        store(c.single, c.stored);
        open();
        EXPECT_EQ(carousel().levelCount(), c.single ? lastSingle + 1 : lastDual + 1);
        expectShown(c.single, c.left, c.centre, c.right);
        const std::string n = std::to_string(c.centre + 1);
        EXPECT_EQ(label("CurrentLevelNumberMesh"), n + " / " + std::to_string(carousel().levelCount()));
        EXPECT_EQ(label("CurrentLevelName"), n);
        // The file name is one higher than the stored position: stored 4 in the single-sided list
        // gives "s5".
        EXPECT_EQ(c.single ? CurrentState::SelectedSingleLevelFile : CurrentState::SelectedDualLevelFile,
                  std::string(c.single ? "s" : "d") + n);
    }
}

TEST_F(NewGameScreen, AFirstRunWithoutSettingsShowsTheFirstLevelAndSelectsIt) {
    open();
    expectShown(false, packagedLevels(false) - 1, 0, 1);
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d1");
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 0);
    EXPECT_FALSE(CurrentState::SelectedSingleLevelFile.has_value());
    EXPECT_FALSE(settingsSaved());  // publishing the centre level saves nothing
}

TEST_F(NewGameScreen, ArrowsKeysAndSwipesMoveOneLevelRoundTheList) {
    struct Case {
        const char* input;
        int stored;
        int left, centre, right;
        // The arrow whose clip plays is the one opposite to the direction of the move: going to
        // the next level plays gui_arrow_left, whichever input asked for it.
        const char* arrowPlayed;
    };
    const int last = packagedLevels(false) - 1;
    // The first two cases cross the ends of the list. A leftward swipe goes to the next level, as
    // the right arrow does: from 5 the centre becomes 6, with 5 on its left and 7 on its right.
    for (const Case& c : {Case{"press gui_arrow_right", last, last, 0, 1, "gui_arrow_left"},
                          Case{"press gui_arrow_left", 0, last - 1, last, 0, "gui_arrow_right"},
                          Case{"key right", 3, 3, 4, 5, "gui_arrow_left"},
                          Case{"key left", 3, 1, 2, 3, "gui_arrow_right"},
                          Case{"swipe left", 5, 5, 6, 7, "gui_arrow_left"},
                          Case{"swipe right", 5, 3, 4, 5, "gui_arrow_right"}}) {
        SCOPED_TRACE(c.input);
        store(false, c.stored);
        open();
        const std::string input = c.input;
        if (input == "press gui_arrow_right") click("gui_arrow_right");
        if (input == "press gui_arrow_left") click("gui_arrow_left");
        // click() runs a frame itself, but pressKey does not, so the key needs one here before
        // moving() is checked.
        if (input.rfind("key", 0) == 0) {
            driver.pressKey(input == "key right" ? platform::Key::Right : platform::Key::Left);
            driver.frame();
        }
        if (input == "swipe left") swipe("TouchZone", true);
        if (input == "swipe right") swipe("TouchZone", false);
        if (input.rfind("swipe", 0) == 0) driver.frame();  // a swipe's move takes its first step a frame later
        EXPECT_TRUE(carousel().moving());
        EXPECT_EQ(named(c.arrowPlayed).clips->playing(), "swipe");
        settle();
        expectShown(false, c.left, c.centre, c.right);
        driver.frame();  // the container that left is gone at the end of the frame
        // The sum alone could hide a duplicate beside a missing name. The loop below looks up each
        // of the three names, and together they prove exactly one of each.
        EXPECT_EQ(objectsNamed("LeftContainer") + objectsNamed("CentralContainer") + objectsNamed("RightContainer"), 3);
        EXPECT_EQ(objectsNamed("LeftPlusContainer") + objectsNamed("RightPlusContainer"), 0);
        const glm::vec3 slots[] = {carousel().LeftContainerPosition, carousel().CentralContainerPosition,
                                   carousel().RightContainerPosition};
        const char* names[] = {"LeftContainer", "CentralContainer", "RightContainer"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(named(names[i]).position(), slots[i]) << names[i];
            EXPECT_EQ(named(names[i]).parent(), &named("content")) << names[i];
        }
        const std::string n = std::to_string(c.centre + 1);
        EXPECT_EQ(label("CurrentLevelNumberMesh"), n + " / " + std::to_string(last + 1));
        EXPECT_EQ(label("CurrentLevelName"), n);
        EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d" + n);
        EXPECT_EQ(CurrentState::SelectedDualLevelNumber, c.centre);
    }
}

TEST_F(NewGameScreen, AMoveBuildsOnePreviewAndIgnoresEveryInputUntilItEnds) {
    // The edit runs before the save, so the single-sided selection goes into the settings file and
    // comes back from it when the screen opens.
    store(false, 2, [](levels::MahjongLevels&) {
        CurrentState::SelectedSingleLevelFile = "s7";
        CurrentState::SelectedSingleLevelNumber = 6;
    });
    open();
    const int blocksAtRest = static_cast<int>(scene().findAllWithTag("block").size());
    // This click runs a frame and starts the move. The inputs after it arrive while the carousel
    // is moving, so the centre goes from 2 to 3 and no further.
    click("gui_arrow_right");
    click("gui_arrow_right");
    click("gui_arrow_left");
    driver.pressKey(platform::Key::Left);
    swipe("TouchZone", false);
    settle();
    EXPECT_EQ(carousel().centralNumber(), 3);
    driver.frame();
    // Three previews again: the one that left went, one new one came.
    const int blocksNow = static_cast<int>(scene().findAllWithTag("block").size());
    // At rest on 2 the screen held d2, d3 and d4, and after the move it holds d3, d4 and d5. The
    // block count may therefore change only by d5's blocks less d2's.
    EXPECT_EQ(blocksNow - blocksAtRest,
              static_cast<int>(cellsOfLevel("d5").size()) - static_cast<int>(cellsOfLevel("d2").size()));
    // The other kind's selection stays as it was.
    EXPECT_EQ(CurrentState::SelectedSingleLevelFile, "s7");
    EXPECT_EQ(CurrentState::SelectedSingleLevelNumber, 6);
}

TEST_F(NewGameScreen, HoldingTheRightArrowKeyChainsMoveAfterMove) {
    open();
    // Pressed on the input itself and released further down, so the key stays held through all the
    // frames between.
    app.input().pressKey(platform::Key::Right);
    // The limit of 300 frames turns a carousel that stops advancing into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 300 && carousel().centralNumber() < 3; ++frame) driver.frame();
    ASSERT_EQ(carousel().centralNumber(), 3);
    EXPECT_FALSE(carousel().moving());  // the move that brought level 4 has just ended ...
    driver.frame();
    EXPECT_TRUE(carousel().moving());  // ... and the next starts in the following frame
    // The move to position 4 is already under way here, so it still completes. The five frames
    // after settling would show a further move if the release had been missed.
    app.input().releaseKey(platform::Key::Right);
    settle();
    driver.frames(5);
    EXPECT_EQ(carousel().centralNumber(), 4);
    EXPECT_EQ(CurrentState::SelectedDualLevelFile, "d5");
}

TEST_F(NewGameScreen, ASwipeMovesOnlyWhenItsTouchBeganOnTheTouchZone) {
    open();
    // A touch on the skin switch clears the zone; a swipe from where no collider is keeps it clear.
    const glm::vec2 onSwitch = screenPoint(named("gui_switcher1"));
    driver.tap(onSwitch);
    const glm::vec2 empty = screenPoint(named("newGameText"));
    driver.swipe(empty + glm::vec2(150.0f, 8.0f), empty - glm::vec2(150.0f, 8.0f));
    driver.frame();
    EXPECT_FALSE(carousel().moving());
    EXPECT_EQ(carousel().centralNumber(), 0);
    // Upward and downward swipes on the zone move nothing either.
    const glm::vec2 zone = screenPoint(named("TouchZone"));
    driver.swipe(zone - glm::vec2(0.0f, 150.0f), zone + glm::vec2(10.0f, 150.0f));
    driver.frame();
    EXPECT_FALSE(carousel().moving());
    // The same zone answers a horizontal swipe, which shows that the stillness before came from
    // where the touch began and from its direction.
    swipe("TouchZone", true);
    driver.frame();
    EXPECT_TRUE(carousel().moving());
}

TEST_F(NewGameScreen, TheSolvedMarkShowsExactlyOnSolvedLevels) {
    // Position 1 is d2, the only level marked here, so the mark must appear after the first move
    // and go again after the second.
    store(false, 0, [](levels::MahjongLevels& catalogue) { catalogue.DualLevels[1].solved = true; });
    open();
    // The id is kept so that the same object is checked after each move, whether it is shown or
    // hidden.
    const platform::ObjectId mark = named("content").findChild("gui_checkbox")->id();  // hidden already
    EXPECT_FALSE(scene().get(mark)->activeSelf());
    click("gui_arrow_right");
    settle();
    EXPECT_TRUE(scene().get(mark)->activeSelf());
    EXPECT_EQ(scene().get(mark)->clips->playing(), "Check");
    click("gui_arrow_right");
    settle();
    EXPECT_FALSE(scene().get(mark)->activeSelf());
}

TEST_F(NewGameScreen, TheBestTimeShowsUnderALevelWonBefore) {
    store(false, 0);
    CurrentState::levelStatistics(app).gameWon(levels::BoardKind::DoubleSided, "d2", 95.5f);
    // Filed under the name of the level shown first but under the other kind, so a lookup by file
    // name alone would wrongly put a time under d1.
    CurrentState::levelStatistics(app).gameWon(levels::BoardKind::SingleSided, "d1", 12.0f);  // the other kind's
    open();
    const platform::ObjectId best = named("content").findChild("CurrentLevelBest")->id();
    ASSERT_EQ(CurrentState::SelectedDualLevelFile, "d1");
    EXPECT_EQ(scene().get(best)->text->text, "");
    click("gui_arrow_right");
    settle();
    ASSERT_EQ(CurrentState::SelectedDualLevelFile, "d2");
    // The win took 95.5 seconds and the label shows 95: the fraction is dropped, not rounded up.
    EXPECT_EQ(scene().get(best)->text->text, ui::bestTimeText(95));
    click("gui_arrow_right");
    settle();
    EXPECT_EQ(scene().get(best)->text->text, "");
}

TEST_F(NewGameScreen, TheCentrePreviewTurnsADegreeAFrameAtRestOnlyInDoubleSidedMode) {
    const auto turn = [&] {
        const glm::quat q = named("CentralContainer").local.rotation;
        // For a turn about the y axis, q.y is the sine and q.w the cosine of half the angle, so
        // twice their arctangent gives the whole angle. Ten frames at rest must add 10 degrees.
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    };
    open();
    const float before = turn();
    const int drawn = driver.framesDrawn();
    driver.frames(10);
    EXPECT_NEAR(turn() - before, 10.0f, 1e-3f);
    EXPECT_EQ(driver.framesDrawn() - drawn, 10) << "every degree of the turn is drawn";
    // During a move nothing turns; the preview that arrives starts from its own container's turn.
    click("gui_arrow_right");
    // Taken after click() has run its frame, so the move has begun and the next frame must leave
    // the angle alone.
    const float moving = turn();
    driver.frame();
    EXPECT_NEAR(turn(), moving, 1e-4f);
    settle();
    EXPECT_NEAR(turn(), 1.0f, 1e-4f);  // its first degree comes in the frame the move ends

    store(true, 0);
    open();
    driver.frames(10);
    EXPECT_NEAR(turn(), 0.0f, 1e-4f);
    const int still = driver.framesDrawn();
    driver.frames(60);
    EXPECT_EQ(driver.framesDrawn(), still) << "a screen with nothing turning draws nothing";
}

TEST_F(NewGameScreen, AStoredSelectionOutsideTheListShowsTheFirstLevel) {
    const int levels = packagedLevels(false);
    // The number of levels is itself the first position outside the list, since the last valid one
    // is a step lower.
    store(false, levels);
    open();
    EXPECT_EQ(app.log().count("the stored level number " + std::to_string(levels) + " lies outside the " +
                              std::to_string(levels) + " levels"),
              1);
    expectShown(false, levels - 1, 0, 1);
    EXPECT_EQ(CurrentState::SelectedDualLevelNumber, 0);
}

}  // namespace
