// [LanguageChoice] the main menu's language button and list: every table by its own name, a choice
// kept as the preference "Language" and shown at once (texts and logo), back and Escape.
#include <algorithm>

#include "menu_fixture.h"
#include "menus/language_choice.h"
#include "text/device_language.h"

namespace {

namespace Keys = menu_testing::Keys;
using menu_testing::MenuApp;
using Velmora::Localization;

struct LanguageChoice : ::testing::Test, MenuApp {
    void openList() {
        press("mainmenu_languagebutton");
        driver.runFor(0.4f);
    }
    menus::languageChoice* list() {
        platform::GameObject* dialog = scene().find("languageChoice");
        return dialog ? dialog->getComponent<menus::languageChoice>() : nullptr;
    }
    // The entry of the list whose label reads `ownName`.
    const platform::GameObject* entryNamed(const std::string& ownName) {
        const platform::GameObject* found = nullptr;
        scene().visit([&](platform::GameObject& o) {
            if (o.name == "languageEntryText" && o.text && o.text->text == ownName) found = o.parent();
            return !found;
        });
        return found;
    }
};

TEST_F(LanguageChoice, ListsEveryTableByItsOwnName) {
    open("mainmenu");
    EXPECT_EQ(label("languageCaption"), "English");
    openList();
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(shown(menu().transparentLock));
    std::vector<std::string> listed = list()->languages();
    std::vector<std::string> packaged = Localization::PackagedLanguages();
    EXPECT_GE(listed.size(), 10u);
    std::sort(listed.begin(), listed.end());
    std::sort(packaged.begin(), packaged.end());
    EXPECT_EQ(listed, packaged);
    for (const char* ownName : {"English", "Deutsch", "Русский", "Українська", "Français"}) {
        EXPECT_NE(entryNamed(ownName), nullptr) << ownName;
    }
    // Every entry stands clear of the header and the back button (the frame is the layout test's).
    const platform::GameObject* back = scene().find("messageNoButton");
    const platform::GameObject* header = scene().find("headerBand");
    const float backTop = back->position().y + 0.5f * back->collider->size.y;
    const float headerBottom = header->position().y - 0.5f * header->mesh->size.y;
    scene().visit([&](platform::GameObject& o) {
        if (o.name != "languageEntry") return true;
        EXPECT_LT(o.position().y + 0.5f * o.collider->size.y, headerBottom) << "below the header";
        EXPECT_GT(o.position().y - 0.5f * o.collider->size.y, backTop) << "above the back button";
        return true;
    });
}

TEST_F(LanguageChoice, AChoiceIsKeptAndShownAtOnce) {
    open("mainmenu");
    EXPECT_TRUE(shown(menu().LogoEN));
    openList();
    const platform::GameObject* russian = entryNamed("Русский");
    ASSERT_NE(russian, nullptr);
    press(*russian);
    driver.frame();  // the menu starts again in the language chosen
    EXPECT_EQ(pref(Keys::Language), text::languageNumber("Russian"));
    EXPECT_EQ(Localization::DetectLanguage(), "Russian");
    EXPECT_EQ(label("AllPyramidsText"), "Все пирамиды");
    EXPECT_EQ(label("languageCaption"), "Русский");
    EXPECT_TRUE(shown(menu().LogoRU));
    EXPECT_FALSE(shown(menu().LogoEN));
    EXPECT_EQ(scene().find("languageChoice"), nullptr);

    // The next process on this device starts in the choice, not in the device's English.
    Localization::reset();
    launch::prepareGame(app);
    open("mainmenu");
    EXPECT_EQ(label("AllPyramidsText"), "Все пирамиды");
}

TEST_F(LanguageChoice, BackAndEscapeCloseTheListAndChooseNothing) {
    open("mainmenu");
    openList();
    press("messageNoButton");
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(menu().languageChoiceOpen());
    EXPECT_FALSE(shown(menu().transparentLock));
    openList();
    ASSERT_NE(list(), nullptr);
    escape();
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(menu().exitDialogOpen()) << "Escape closes the list first";
    EXPECT_FALSE(app.prefs().hasKey(Keys::Language));
    EXPECT_EQ(label("AllPyramidsText"), "All pyramids");
}

}  // namespace
