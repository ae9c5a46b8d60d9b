// [ui][tips] The round buttons' tooltips in the game scene: a mouse resting on a button shows its
// name and key after a short while, beside it toward the middle and inside the screen, upright
// and wide; leaving or pressing takes it down, and a finger never brings one.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/scene/camera_math.h"

namespace {

struct ButtonTips : scene_testing::GameScene {
    const platform::GameObject* tip() { return scene().find("buttonTip"); }
    // The screen box of the tip's back.
    std::pair<glm::vec2, glm::vec2> tipBox() {
        const platform::GameObject& back = *scene().find("buttonTipBack");
        glm::vec2 low(1e9f), high(-1e9f);
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) {
                const glm::vec3 p = glm::vec3(back.worldMatrix() * glm::vec4(glm::vec3(x, y, 0.0f) * back.mesh->size, 1.0f));
                const glm::vec2 s(platform::worldToScreenPoint(*scene().firstCamera(), p, app.screenSize()));
                low = glm::min(low, s);
                high = glm::max(high, s);
            }
        }
        return {low, high};
    }
};

TEST_F(ButtonTips, ARestingMouseGetsEachButtonsNameAndKeyBesideItInsideTheScreen) {
    const struct {
        const char* button;
        const char* key;
    } buttons[] = {{"menu_button", "tipMenu"}, {"shuffle_button", "tipShuffle"}, {"undo_button", "tipUndo"}, {"help_button", "tipHint"}};
    for (const glm::vec2 screen : {glm::vec2(360, 640), glm::vec2(1366, 768)}) {
        app.setScreenSize(screen);
        open(scene_testing::quad);
        driver.runFor(1.0f);  // the button bar has slid in
        const bool wide = screen.x > screen.y;
        for (const auto& b : buttons) {
            const std::string where = std::string(b.button) + " at " + std::to_string(int(screen.x));
            const glm::vec2 at = screenPoint(*scene().find(b.button));
            driver.hover(at);
            driver.runFor(0.3f);
            EXPECT_EQ(tip(), nullptr) << where << ": not at once";
            driver.runFor(0.5f);
            ASSERT_NE(tip(), nullptr) << where;
            EXPECT_EQ(scene().find("buttonTipText")->text->text, Velmora::Localization::GetString(b.key)) << where;
            const auto [low, high] = tipBox();
            EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= screen.x && high.y <= screen.y) << where << ": cut off";
            // Wide, the buttons stand in a column at the right and the tip comes to their left;
            // upright they lie in a bar at the foot and it comes above them.
            if (wide) EXPECT_LT(high.x, at.x) << where;
            else EXPECT_GT(low.y, at.y) << where;

            driver.hover({0.5f * screen.x, 0.5f * screen.y});
            driver.frame();
            EXPECT_EQ(tip(), nullptr) << where << ": the pointer left";
        }
    }
}

TEST_F(ButtonTips, APressTakesTheTipDownUntilThePointerHasBeenElsewhereAndAFingerNeverBringsOne) {
    open(scene_testing::quad);
    driver.runFor(1.0f);
    const glm::vec2 undo = screenPoint(*scene().find("undo_button"));
    driver.hover(undo);
    driver.runFor(1.0f);
    ASSERT_NE(tip(), nullptr);
    driver.click(undo);
    driver.frame();
    EXPECT_EQ(tip(), nullptr) << "a press takes it down";
    driver.hover(undo);
    driver.runFor(1.0f);
    EXPECT_EQ(tip(), nullptr) << "still on the button it pressed";
    driver.hover({1.0f, 1.0f});
    driver.frame();
    driver.hover(undo);
    driver.runFor(1.0f);
    EXPECT_NE(tip(), nullptr) << "back after being elsewhere";

    driver.tap({1.0f, 1.0f});
    driver.touchBegin(undo);
    driver.runFor(2.0f);
    EXPECT_EQ(tip(), nullptr) << "a finger held on a button";
    driver.touchEnd(undo);
    driver.runFor(2.0f);
    EXPECT_EQ(tip(), nullptr) << "a finger lifted from it";
}

}  // namespace
