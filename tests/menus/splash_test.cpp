// [Splash] the first scene: the logo of the device's language, two seconds that nothing cuts
// short, then the main menu.
#include "menu_fixture.h"

namespace {

namespace Keys = menu_testing::Keys;
using menu_testing::MenuApp;

// The logo each device language shows, on the splash and on the main menu alike.
struct LanguageCase {
    const char* language;
    const char* logo;
};

class LogoByLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LogoByLanguage, OnlyTheLanguagesLogoIsShown) {
    MenuApp m(GetParam().language);
    for (const char* scene : {"splash", "mainmenu"}) {
        SCOPED_TRACE(scene);
        m.open(scene);
        m.driver.frame();
        EXPECT_EQ(m.count("LogoEN"), std::string(GetParam().logo) == "LogoEN" ? 1 : 0);
        EXPECT_EQ(m.count("LogoRU"), std::string(GetParam().logo) == "LogoRU" ? 1 : 0);
        // The logo's words come from the table of the device's language.
        EXPECT_EQ(m.scene().find(GetParam().logo)->findChild("logoTitle")->text->text,
                  Velmora::Localization::GetString("logoTitle"));
    }
}

INSTANTIATE_TEST_SUITE_P(Splash, LogoByLanguage,
                         ::testing::Values(LanguageCase{"Russian", "LogoRU"}, LanguageCase{"English", "LogoEN"},
                                           LanguageCase{"Ukrainian", "LogoEN"}, LanguageCase{"German", "LogoEN"},
                                           LanguageCase{"Klingon", "LogoEN"}));

struct Splash : ::testing::Test, MenuApp {};

TEST_F(Splash, TheMainMenuFollowsTwoSecondsAfterTheStartWhateverThePlayerDoes) {
    open("splash");
    EXPECT_TRUE(app.log().lines().empty()) << app.log().lines().front();
    const glm::vec2 centre = app.screenSize() * 0.5f;
    driver.tap(centre);
    driver.click(centre);
    driver.pressKey(platform::Key::Escape);
    driver.pressKey(platform::Key::Enter);
    driver.runFor(1.95f - scene().time());
    EXPECT_EQ(scene().name(), "splash");
    driver.runFor(0.1f);
    EXPECT_EQ(scene().name(), "mainmenu");
    driver.frame();
    EXPECT_TRUE(app.log().lines().empty()) << app.log().lines().front();
}

TEST_F(Splash, TheOpeningJinglePlaysOnlyWithSoundOn) {
    open("splash");  // a first launch: the main menu has not switched sound on yet
    EXPECT_EQ(soundPlays("OpeningSound"), 0);
    app.prefs().setInt(Keys::Sound, 1);
    open("splash");
    EXPECT_EQ(soundPlays("OpeningSound"), 1);
    app.prefs().setInt(Keys::Sound, 0);
    open("splash");
    EXPECT_EQ(soundPlays("OpeningSound"), 0);
}

TEST_F(Splash, TheGameRunsFromTheSplashThroughTheMenuToTheNewGameScreen) {
    open("splash");
    driver.runFor(2.1f);
    ASSERT_EQ(scene().name(), "mainmenu");
    driver.frame();
    EXPECT_EQ(pref(Keys::Sound), 1);
    press("mainmenu_playbutton2");
    driver.runFor(0.4f);
    EXPECT_EQ(scene().name(), "newGame");
    EXPECT_NE(GameSettings::CurrentState::editor, nullptr);
    EXPECT_TRUE(app.log().lines().empty()) << app.log().lines().front();
}

}  // namespace
