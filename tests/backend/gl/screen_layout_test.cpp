// [gl][layout] What a phone shows, measured the way the renderer draws it: every label of the game
// scene, its dialogs, the map, the menus and the new-game screen is at least 12 CSS pixels (a
// font's em, as CSS sizes text) on a 360 x 640 screen in every language and lies inside the
// screen (the game screen and its dialogs on a phone held sideways too), no button lies partly
// outside the screen on a small phone, a large phone, a 4:3 tablet, a phone held sideways or a
// laptop's and desktops' wide screens, no dialog button touches its panel's frame, the two blocks
// of rules fit their panel (and the keys theirs, beside them on a wide screen), the side shown's
// name and the turn-over note lie on their backs, the deal of the day's two lines lie on its
// button, every button's word lies on its button and a menu dialog's question on its band, a round
// button's tooltip holds its words inside the screen, and a zoomed board's marks blend under the
// interface. CPU only: the draw list and the glyph layout, no window.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/gl/draw_list.h"
#include "backend/gl/glyph_atlas.h"
#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "campaign/map_touches.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "platform/files.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "support/process_state.h"
#include "support/shipped_tables.h"
#include "play/level_build.h"
#include "play/turn_prompt.h"
#include "support/test_app.h"
#include "text/localization.h"

namespace {

constexpr float smallestText = 12.0f;  // CSS pixels
const glm::vec2 smallPhone(360.0f, 640.0f);
const glm::vec2 sidewaysPhone(640.0f, 360.0f);

const std::vector<std::string> languages = testing_support::shippedLanguages();

struct Shape {
    const char* name;
    glm::vec2 size;
};
const Shape shapes[] = {{"360 x 640", smallPhone},           {"540 x 960", {540.0f, 960.0f}},   {"4:3 tablet", {768.0f, 1024.0f}},
                        {"640 x 360", sidewaysPhone},        {"1366 x 768", {1366.0f, 768.0f}}, {"1920 x 1080", {1920.0f, 1080.0f}},
                        {"2560 x 1440", {2560.0f, 1440.0f}}};

// One screen as the player meets it: a scene, then what the test does to it (open a dialog,
// scroll), run for a few frames.
struct View {
    std::string name;
    std::string scene;
    std::string level;  // for the game scene
    std::function<void(platform::App&)> then;
    bool single = false;
    bool keepsGames = false;  // on a data folder of its own, emptied first, so that a game is kept
};

// A dialog template placed where the game or the menu places its dialogs: the game holds its
// own in the interface it lays over the framed board.
std::function<void(platform::App&)> dialog(const char* path, glm::vec3 at, glm::vec3 euler) {
    return [=](platform::App& app) {
        std::shared_ptr<const platform::Prefab> prefab = app.resources().loadTemplate(path);
        ASSERT_TRUE(prefab) << path;
        platform::GameObject& clone = app.scene().instantiate(*prefab, at, glm::quat(glm::radians(euler)));
        if (const auto* game = app.scene().findComponent<play::levelBuild>()) game->framing().holdDialog(app.scene(), clone);
    };
}
std::function<void(platform::App&)> gameDialog(const char* path) { return dialog(path, {0.0f, 4.2f, 0.0f}, {84.0f, 0.0f, 0.0f}); }
std::function<void(platform::App&)> menuDialog(const char* path) { return dialog(path, {0.0f, 0.0f, -5.0f}, glm::vec3(0.0f)); }
// The board cleared at once, as the last match clears it, and the win dialog that follows with its
// best-time line: the free game's, or in a campaign the map's.
std::function<void(platform::App&)> won(bool campaign) {
    return [=](platform::App& app) {
        if (campaign) {
            campaign::StaticSettingsForMap::MapGame = true;
            campaign::StaticSettingsForMap::SelectedDualLevelFile = GameSettings::CurrentState::SelectedDualLevelFile;
        }
        play::levelBuild& game = *app.scene().find("Main Camera")->getComponent<play::levelBuild>();
        for (platform::GameObject* b : app.scene().findAllWithTag("block")) {
            if (std::optional<board::BlockName> name = board::parseBlockName(b->name)) game.board().removeBlock(name->x, name->y, name->z);
            app.scene().destroy(*b);
        }
        game.calcFreePair = true;
        headless::Driver(app).runFor(1.5f);
    };
}
// The leave dialog as the player opens it.
void leaveDialog(platform::App& app) {
    headless::Driver driver(app);
    driver.pressKey(platform::Key::Escape);
    driver.frames(2);
}

// The pile turned to its back, and the note that it must be turned to take a block.
void turnedWithNote(platform::App& app) {
    headless::Driver driver(app);
    driver.runFor(1.0f);
    const glm::vec2 middle = app.screenSize() * 0.5f;
    driver.swipe(middle - glm::vec2(120.0f, 0.0f), middle + glm::vec2(120.0f, 0.0f));
    driver.runFor(1.0f);
    app.scene().findComponent<play::turnPrompt>()->show();
}

// Back to the main menu from a game in progress, which it then offers to continue.
void leftForTheMenu(platform::App& app) {
    ASSERT_TRUE(app.startScene("mainmenu"));
    headless::Driver(app).frames(2);
    ASSERT_TRUE(app.scene().find("mainmenu_continuebutton"));
}

// Scrolls the map's content to one end of its range.
std::function<void(platform::App&)> mapScrolled(bool top) {
    return [=](platform::App& app) {
        auto* touches = app.scene().findComponent<campaign::MapTouches>();
        ASSERT_NE(touches, nullptr);
        platform::GameObject* content = app.scene().get(touches->content);
        ASSERT_NE(content, nullptr);
        content->local.position.y = top ? touches->lowest : touches->highest;
    };
}

// Presses a button as the mouse would and lets its action run.
std::function<void(platform::App&)> pressed(const char* name) {
    return [=](platform::App& app) {
        const platform::GameObject* button = app.scene().find(name);
        ASSERT_NE(button, nullptr) << name;
        const glm::vec3 p = platform::worldToScreenPoint(*app.scene().firstCamera(), button->position(), app.screenSize());
        headless::Driver driver(app);
        driver.runFor(2.0f);  // the screen's own opening animations are over
        driver.click(glm::vec2(p));
        driver.runFor(1.0f);
    };
}

// What may run off the screen by design: the map's level list scrolls under its bars, the
// carousel's previews and its swipe area slide in from the sides.
bool scrollsOrSlides(const platform::GameObject& o) {
    if (o.name == "TouchZone" || (o.mesh && o.mesh->mesh == "block")) return true;
    for (const platform::GameObject* a = &o; a; a = a->parent()) {
        if (a->name == "LevelList") return true;
    }
    return false;
}

std::vector<View> views() {
    const auto nothing = [](platform::App&) {};
    return {
        {"large game", "dualSideGame", "d40", nothing},
        {"small double-sided game", "dualSideGame", "d13", nothing},
        {"small game", "dualSideGame", "s13", nothing, true},
        {"win dialog", "dualSideGame", "d13", won(false)},
        {"lost dialog", "dualSideGame", "d13", gameDialog("dialogs/youLoose")},
        {"leave dialog", "dualSideGame", "d13", leaveDialog},
        {"campaign win dialog", "dualSideGame", "d13", won(true)},
        {"map at the top", "Map", "", mapScrolled(true)},
        {"map at the bottom", "Map", "", mapScrolled(false)},
        {"main menu", "mainmenu", "", nothing},
        {"rules", "mainmenu", "", pressed("mainmenu_helpbutton")},
        {"quit dialog", "mainmenu", "", menuDialog("menus/gameExitMessage")},
        {"rate dialog", "mainmenu", "", menuDialog("menus/gameRateMessage")},
        {"new game", "newGame", "", nothing},
        {"language list", "mainmenu", "", pressed("mainmenu_languagebutton")},
        {"turned game with the turn-over note", "dualSideGame", "d31", turnedWithNote},
        {"main menu offering a game in progress", "dualSideGame", "d13", leftForTheMenu, false, true},
    };
}

// The screen rectangle a label's glyphs cover; its lines run along the object's own x axis and
// stack along its y axis.
std::pair<glm::vec2, glm::vec2> textRect(gl::GlyphAtlas& font, const platform::GameObject& camera, const platform::GameObject& o,
                                         glm::vec2 screen) {
    glm::vec2 low(0.0f), high(0.0f);
    for (const gl::GlyphQuad& q : font.layout(o.text->text, gl::parseAlign(o.text->align))) {
        low = glm::min(low, q.min);
        high = glm::max(high, q.max);
    }
    const glm::mat4 world = o.worldMatrix();
    const glm::vec3 across = glm::vec3(world[0]) * o.text->size;
    const glm::vec3 up = glm::vec3(world[1]) * o.text->size;
    const glm::vec3 origin(world[3]);
    glm::vec2 screenLow(1e9f), screenHigh(-1e9f);
    for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
        const glm::vec2 p(platform::worldToScreenPoint(camera, origin + across * corner.x + up * corner.y, screen));
        screenLow = glm::min(screenLow, p);
        screenHigh = glm::max(screenHigh, p);
    }
    return {screenLow, screenHigh};
}

// The screen x range a label's line runs over.
std::pair<float, float> textSpan(gl::GlyphAtlas& font, const platform::GameObject& camera, const platform::GameObject& o, glm::vec2 screen) {
    const auto [low, high] = textRect(font, camera, o, screen);
    return {low.x, high.x};
}

// The screen rectangle of a box in an object's own space, from its eight corners.
std::pair<glm::vec2, glm::vec2> screenRect(const platform::GameObject& camera, const platform::GameObject& o, glm::vec3 center,
                                           glm::vec3 size, glm::vec2 screen) {
    glm::vec2 low(1e9f), high(-1e9f);
    const glm::mat4 world = o.worldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        const glm::vec3 local = center + 0.5f * size * sign;
        const glm::vec2 p(platform::worldToScreenPoint(camera, glm::vec3(world * glm::vec4(local, 1.0f)), screen));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low, high};
}

bool isButton(const platform::GameObject& o) {
    return o.collider && o.mesh && o.mesh->sprite.rfind("button", 0) == 0;
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override { loadFonts("English"); }
    void TearDown() override { reset(); }
    static void reset() {
        testing_support::resetProcessState();
    }

    // Opens the view on a screen of that size in that language and runs it until it settles.
    void open(const View& view, glm::vec2 screen, const std::string& language) {
        reset();
        loadFonts(language);
        platform::AppConfig config =
            testing_support::testConfig(view.keepsGames ? testing_support::makeTempDirectory("kept") : "");
        config.language = language;
        config.screenSize = screen;
        app = std::make_unique<platform::App>(config);
        app->log().capture();
        app->random().seed(7);
        launch::prepareGame(*app);
        if (!view.level.empty()) {
            std::string error;
            ASSERT_TRUE(launch::chooseLevel(*app, view.level, view.single, error)) << error;
        }
        ASSERT_TRUE(app->startScene(view.scene));
        headless::Driver driver(*app);
        driver.frames(2);
        // The button bar slides in; a column of buttons on a wide screen would be caught astride
        // the screen's foot.
        if (view.scene == "dualSideGame") driver.runFor(1.0f);
        view.then(*app);
        driver.frames(3);
    }

    const platform::GameObject& camera() const { return *app->scene().firstCamera(); }

    // Every button and line of text of each panel's dialog lies inside the panel less `inset` of
    // its size on each side (text only across).
    void expectClearOfTheFrame(float inset, const Shape& shape, const std::string& where) {
        std::vector<const platform::GameObject*> panels;
        app->scene().visit([&](platform::GameObject& o) {
            if (o.mesh && o.mesh->sprite == "panel") panels.push_back(&o);
            return true;
        });
        for (const platform::GameObject* panel : panels) {
            auto [low, high] = screenRect(camera(), *panel, glm::vec3(0.0f), panel->mesh->size * glm::vec3(1, 1, 0), shape.size);
            const glm::vec2 margin = (high - low) * inset;
            // The panel's dialog: everything under the panel's parent.
            std::vector<const platform::GameObject*> family{panel->parent() ? panel->parent() : panel};
            for (std::size_t i = 0; i < family.size(); ++i) {
                for (platform::ObjectId child : family[i]->children()) {
                    const platform::GameObject* c = app->scene().get(child);
                    if (c && c->activeInHierarchy()) family.push_back(c);
                }
            }
            for (const platform::GameObject* b : family) {
                if (b->text && !b->text->text.empty()) {
                    const auto [x0, x1] = textSpan(*font_, camera(), *b, shape.size);
                    EXPECT_TRUE(x0 >= low.x + margin.x && x1 <= high.x - margin.x)
                        << shape.name << ", " << where << ": \"" << b->name << "\" (" << b->text->text << ") runs from x " << x0
                        << " to " << x1 << " within the frame of " << low.x << " to " << high.x;
                }
                if (!isButton(*b)) continue;
                const auto [bLow, bHigh] = screenRect(camera(), *b, b->collider->center, b->collider->size, shape.size);
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(bLow, low + margin)) && glm::all(glm::lessThanEqual(bHigh, high - margin)))
                    << shape.name << ", " << where << ": \"" << b->name << "\" from (" << bLow.x << ", " << bLow.y << ") to ("
                    << bHigh.x << ", " << bHigh.y << ") within the frame of (" << low.x << ", " << low.y << ") to (" << high.x << ", "
                    << high.y << ")";
            }
        }
    }

    // The fonts the game draws that language with, in its order: DejaVu Sans, the language's own
    // CJK cut where it has one, the language list's names.
    void loadFonts(const std::string& language) {
        font_ = std::make_unique<gl::GlyphAtlas>();
        const std::vector<std::string> files = {"fonts/DejaVuSans.ttf", "fonts/cjk/" + language + ".otf", "fonts/LanguageNames.otf"};
        for (const std::string& file : files) {
            auto bytes = platform::readFileBytes(testing_support::assetsRoot() + "/" + file, platform::readCap::asset);
            if (bytes) {
                ASSERT_TRUE(font_->addFont(std::move(*bytes))) << file;
            }
        }
    }
    std::unique_ptr<gl::GlyphAtlas> font_;
    std::unique_ptr<platform::App> app;
};

TEST_F(ScreenLayout, EveryLabelIsReadableAndInsideTheScreenInEveryLanguage) {
    const float emPerLine = font_->emPerLine();
    for (const std::string& language : languages) {
        for (const View& view : views()) {
          for (const glm::vec2 screen : {smallPhone, sidewaysPhone}) {
            // Held sideways, the game screen grows to keep its size; the other screens stay an
            // upright column in the middle.
            if (screen == sidewaysPhone && view.scene != "dualSideGame") continue;
            open(view, screen, language);
            if (screen == sidewaysPhone && app->scene().name() != "dualSideGame") continue;  // left the game
            const gl::DrawList list = gl::collectDrawList(app->scene());
            for (const gl::DrawItem& item : list.transparent) {
                if (item.kind != gl::DrawItem::Kind::Text) continue;
                const gl::LabelOnScreen on = gl::labelOnScreen(item, camera(), screen);
                // Labels scrolled away (the map's far levels) are not on the screen at all.
                if (on.origin.y < 0.0f || on.origin.y > screen.y) continue;
                const platform::TextLabel& label = *item.object->text;
                const std::string where = language + ", " + view.name + " at " + std::to_string(int(screen.x)) + ": \"" + item.object->name + "\" (" + label.text + ")";
                EXPECT_GE(on.lineHeight * emPerLine, smallestText) << where;
                const auto [x0, x1] = textSpan(*font_, camera(), *item.object, screen);
                EXPECT_TRUE(x0 >= 0.0f && x1 <= screen.x) << where << " runs from x " << x0 << " to " << x1;
            }
          }
        }
    }
}

TEST_F(ScreenLayout, NoButtonLiesPartlyOutsideTheScreen) {
    for (const Shape& shape : shapes) {
        for (const View& view : views()) {
            open(view, shape.size, "English");
            app->scene().visit([&](platform::GameObject& o) {
                // Blockers cover the whole screen, and pass.
                if (!o.collider || scrollsOrSlides(o)) return true;
                const auto [low, high] = screenRect(camera(), o, o.collider->center, o.collider->size, shape.size);
                const bool coversTheScreen = low.x <= 0.0f && low.y <= 0.0f && high.x >= shape.size.x && high.y >= shape.size.y;
                const bool someInside = high.x > 0.0f && high.y > 0.0f && low.x < shape.size.x && low.y < shape.size.y;
                const bool allInside = low.x >= 0.0f && low.y >= 0.0f && high.x <= shape.size.x && high.y <= shape.size.y;
                EXPECT_TRUE(coversTheScreen || !someInside || allInside)
                    << shape.name << ", " << view.name << ": \"" << o.name << "\" spans (" << low.x << ", " << low.y
                    << ") to (" << high.x << ", " << high.y << ")";
                return true;
            });
        }
    }
}

// A counter's caption says what it counts in a word or two, and stays on its back in every
// language: a longer caption would run into the next counter.
TEST_F(ScreenLayout, EveryCounterCaptionLiesOnItsBack) {
    const std::pair<const char*, const char*> counters[] = {{"freePairTextCaption", "freePairTextBack"},
                                                           {"blockCountTextCaption", "blockCountTextBack"},
                                                           {"shuffleCountTextCaption", "shuffleCountTextBack"},
                                                           {"timeCaption", "timeBack"}};
    for (const std::string& language : languages) {
        open(views()[0], smallPhone, language);
        for (const auto& [captionName, backName] : counters) {
            const platform::GameObject* caption = app->scene().find(captionName);
            const platform::GameObject* back = app->scene().find(backName);
            ASSERT_TRUE(caption && back) << captionName;
            const auto [x0, x1] = textSpan(*font_, camera(), *caption, smallPhone);
            const auto [low, high] = screenRect(camera(), *back, glm::vec3(0.0f), back->mesh->size * glm::vec3(1, 1, 0), smallPhone);
            EXPECT_TRUE(x0 >= low.x && x1 <= high.x) << language << ": \"" << caption->text->text << "\" runs from x " << x0
                                                     << " to " << x1 << " on a back from " << low.x << " to " << high.x;
        }
    }
}

// The side shown's name and the turn-over note lie on their backs, clear of their icons, in every
// language, on either side of the pile.
TEST_F(ScreenLayout, TheSideShownAndTheTurnOverNoteLieOnTheirBacksBesideTheirIcons) {
    const struct {
        const char* label;
        const char* back;
        const char* icon;
    } parts[] = {{"sideFront", "sideShownBack", "sideIcon"}, {"sideBack", "sideShownBack", "sideIcon"},
                 {"turnPromptText", "turnPromptBack", "turnPromptIcon"}};
    for (const std::string& language : languages) {
        for (const View& view : {views().front(), views().back()}) {
            open(view, smallPhone, language);
            for (const auto& part : parts) {
                const platform::GameObject* label = app->scene().find(part.label);
                if (!label) continue;  // the other side's name, or the note before a turn
                const platform::GameObject& back = *app->scene().find(part.back);
                const platform::GameObject& icon = *app->scene().find(part.icon);
                const auto [textLow, textHigh] = textRect(*font_, camera(), *label, smallPhone);
                const auto [low, high] = screenRect(camera(), back, glm::vec3(0.0f), back.mesh->size * glm::vec3(1, 1, 0), smallPhone);
                const float iconRight = screenRect(camera(), icon, glm::vec3(0.0f), icon.mesh->size * glm::vec3(1, 1, 0), smallPhone).second.x;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(textLow, low)) && glm::all(glm::lessThanEqual(textHigh, high)))
                    << language << ", " << view.name << ": \"" << label->text->text << "\" from (" << textLow.x << ", " << textLow.y
                    << ") to (" << textHigh.x << ", " << textHigh.y << ") on a back from (" << low.x << ", " << low.y << ") to ("
                    << high.x << ", " << high.y << ")";
                EXPECT_GE(textLow.x, iconRight) << language << ", " << view.name << ": \"" << label->text->text << "\" runs over its icon";
            }
        }
    }
}

// A button's word lies on the button in every language, clear of its rounded ends.
TEST_F(ScreenLayout, EveryButtonsLabelLiesOnItsButtonInEveryLanguage) {
    for (const std::string& language : languages) {
        for (const View& view : views()) {
            open(view, smallPhone, language);
            app->scene().visit([&](platform::GameObject& o) {
                const platform::GameObject* button = o.parent();
                if (!o.text || o.text->text.empty() || !button || !isButton(*button) || !o.activeInHierarchy()) return true;
                const auto [x0, x1] = textSpan(*font_, camera(), o, smallPhone);
                const auto [low, high] =
                    screenRect(camera(), *button, glm::vec3(0.0f), button->mesh->size * glm::vec3(1, 1, 0), smallPhone);
                // The button's picture leaves a clear margin of 8 / 320 of the quad on each side.
                const float end = (high.x - low.x) * 8.0f / 320.0f + 0.05f * (high.y - low.y);
                EXPECT_TRUE(x0 >= low.x + end && x1 <= high.x - end)
                    << language << ", " << view.name << ": \"" << o.text->text << "\" runs from x " << x0 << " to " << x1
                    << " on a button from " << low.x << " to " << high.x;
                return true;
            });
        }
    }
}

// The deal of the day's button holds both its lines inside its gold rim in every language, its
// second one ("Done today") shown. The button's picture has a transparent margin round the rim.
TEST_F(ScreenLayout, TheDealOfTheDaysLinesLieInsideItsButton) {
    constexpr glm::vec2 rim(0.06f, 0.15f);  // of the picture's width and height, on each side
    for (const std::string& language : languages) {
        open({"main menu", "mainmenu", "", [](platform::App& app) {
                  platform::GameObject* button = app.scene().find("mainmenu_dailybutton");
                  if (platform::GameObject* done = button ? button->findChild("dailyDoneText") : nullptr) done->setActive(true);
              }},
             smallPhone, language);
        const platform::GameObject* button = app->scene().find("mainmenu_dailybutton");
        ASSERT_NE(button, nullptr);
        const auto [low, high] = screenRect(camera(), *button, glm::vec3(0.0f), button->mesh->size * glm::vec3(1, 1, 0), smallPhone);
        const glm::vec2 inset = (high - low) * rim;
        for (const char* name : {"dailyCaption", "dailyDoneText"}) {
            const platform::GameObject* label = app->scene().find(name);
            ASSERT_TRUE(label && !label->text->text.empty()) << language << ": " << name;
            const auto [tLow, tHigh] = textRect(*font_, camera(), *label, smallPhone);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(tLow, low + inset)) && glm::all(glm::lessThanEqual(tHigh, high - inset)))
                << language << ": \"" << label->text->text << "\" covers (" << tLow.x << ", " << tLow.y << ") to (" << tHigh.x << ", "
                << tHigh.y << ") inside the rim's (" << low.x + inset.x << ", " << low.y + inset.y << ") to (" << high.x - inset.x
                << ", " << high.y - inset.y << ")";
        }
    }
}

// A menu dialog's question lies on its header band in every language, clear of the band's rounded
// ends: a longer one runs off the band onto the panel.
TEST_F(ScreenLayout, AMenuDialogsHeaderLiesOnItsBandInEveryLanguage) {
    for (const std::string& language : languages) {
        for (const View& view : views()) {
            if (view.name != "quit dialog" && view.name != "rate dialog") continue;
            open(view, smallPhone, language);
            const platform::GameObject* band = app->scene().find("headerBand");
            const platform::GameObject* header = band ? band->findChild("header") : nullptr;
            ASSERT_TRUE(header && header->text) << view.name;
            const auto [x0, x1] = textSpan(*font_, camera(), *header, smallPhone);
            const auto [low, high] = screenRect(camera(), *band, glm::vec3(0.0f), band->mesh->size * glm::vec3(1, 1, 0), smallPhone);
            // The band's picture leaves a clear margin of 6 / 160 of the quad on each side.
            const float margin = (high.x - low.x) * 6.0f / 160.0f;
            const float end = margin + 0.05f * (high.y - low.y);
            EXPECT_TRUE(x0 >= low.x + end && x1 <= high.x - end)
                << language << ", " << view.name << ": \"" << header->text->text << "\" runs from x " << x0 << " to " << x1
                << " on a band from " << low.x << " to " << high.x;
        }
    }
}

// A zoomed board runs under the counters and buttons: its free marks, focus ring and hint blend
// before every see-through part of the interface, whatever the distances, or they would be drawn
// over the counters at a wide screen's edge.
TEST_F(ScreenLayout, AZoomedBoardsMarksBlendUnderTheInterface) {
    const auto focusAndHint = [](platform::App& app) {
        headless::Driver driver(app);
        driver.pressKey(platform::Key::Right);
        driver.frame();
        driver.pressKey(platform::Key::H);
        driver.frames(2);
    };
    for (const Shape& shape : shapes) {
        open({"large game with the focus ring and a hint", "dualSideGame", "d40", focusAndHint}, shape.size, "English");
        platform::GameObject& cam = *app->scene().firstCamera();
        cam.camera->zoom = {app->scene().find("LevelContainer")->id(), 2.5f, {-0.4f, 0.4f}};
        const platform::GameObject* interface = app->scene().find("interfaceFrame");
        ASSERT_NE(interface, nullptr);
        const auto underInterface = [&](const platform::GameObject* o) {
            while (o && o != interface) o = o->parent();
            return o != nullptr;
        };
        const gl::DrawList list = gl::collectDrawList(app->scene());
        std::set<std::string> marks;
        std::size_t lastMark = 0, firstInterface = list.transparent.size();
        for (std::size_t i = 0; i < list.transparent.size(); ++i) {
            const platform::GameObject* o = list.transparent[i].object;
            if (list.transparent[i].zoomed) {
                marks.insert(o->name);
                lastMark = i;
            } else if (underInterface(o)) {
                firstInterface = std::min(firstInterface, i);
            }
        }
        for (const char* mark : {"free", "focus", "hint"}) EXPECT_EQ(marks.count(mark), 1u) << shape.name << ": no " << mark;
        EXPECT_LT(lastMark, firstInterface) << shape.name << ": \"" << list.transparent[lastMark].object->name << "\" blends over \""
                                            << list.transparent[firstInterface].object->name << "\"";
    }
}

// The map's bars hide the levels that scroll under them: opaque, and drawn over them.
TEST_F(ScreenLayout, TheMapsBarsHideWhatScrollsUnderThem) {
    for (const Shape& shape : shapes) {
        for (const View& view : views()) {
            if (view.scene != "Map") continue;
            open(view, shape.size, "English");
            for (const char* barName : {"TopBar", "BottomBar"}) {
                const platform::GameObject* bar = app->scene().find(barName);
                ASSERT_NE(bar, nullptr) << barName;
                // Not a structured binding: clang 14's lambdas cannot capture those.
                const std::pair<glm::vec2, glm::vec2> barRect =
                    screenRect(camera(), *bar, glm::vec3(0.0f), bar->mesh->size * glm::vec3(1, 1, 0), shape.size);
                const glm::vec2 low = barRect.first, high = barRect.second;
                app->scene().visit([&](platform::GameObject& o) {
                    if (!o.mesh || !scrollsOrSlides(o)) return true;
                    const auto [oLow, oHigh] = screenRect(camera(), o, glm::vec3(0.0f), o.mesh->size * glm::vec3(1, 1, 0), shape.size);
                    if (oHigh.y <= low.y || oLow.y >= high.y) return true;  // not under this bar
                    EXPECT_TRUE(bar->mesh->tint.a >= 0.999f && bar->mesh->order > o.mesh->order)
                        << shape.name << ", " << view.name << ": \"" << o.name << "\" shows through \"" << barName << "\"";
                    return true;
                });
            }
        }
    }
}

// The rules panel (and the keys' beside it on a wide screen) lies inside the screen and covers
// the whole menu behind it: no logo tile peeks out past its edge.
TEST_F(ScreenLayout, TheRulesCoverTheMenu) {
    const View rules = views()[10];
    ASSERT_EQ(rules.name, "rules");
    for (const Shape& shape : shapes) {
        open(rules, shape.size, "English");
        glm::vec2 low(1e9f), high(-1e9f);
        for (const char* name : {"helpPanel", "keysPanel"}) {
            const platform::GameObject* panel = app->scene().find(name);
            if (!panel) continue;
            const auto [pLow, pHigh] = screenRect(camera(), *panel, glm::vec3(0.0f), panel->mesh->size * glm::vec3(1, 1, 0), shape.size);
            EXPECT_TRUE(pLow.x >= 0.0f && pLow.y >= 0.0f && pHigh.x <= shape.size.x && pHigh.y <= shape.size.y) << shape.name << ": \"" << name << "\" is cut off";
            // The panel's picture has a clear rim, some 3 % of its size, outside its red border.
            const glm::vec2 rim = 0.03f * (pHigh - pLow);
            low = glm::min(low, pLow + rim);
            high = glm::max(high, pHigh - rim);
        }
        ASSERT_LT(low.x, high.x) << shape.name << ": no panel";
        const platform::GameObject* content = app->scene().find("content");
        if (!content) continue;  // hidden behind the help, nothing of it to peek out
        app->scene().visit([&](platform::GameObject& o) {
            bool inContent = false;
            for (const platform::GameObject* a = &o; a; a = a->parent()) inContent = inContent || a == content;
            if (!inContent || !o.mesh) return true;
            const auto [oLow, oHigh] = screenRect(camera(), o, glm::vec3(0.0f), o.mesh->size * glm::vec3(1, 1, 0), shape.size);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(oLow, low)) && glm::all(glm::lessThanEqual(oHigh, high)))
                << shape.name << ": \"" << o.name << "\" from (" << oLow.x << ", " << oLow.y << ") to (" << oHigh.x << ", " << oHigh.y
                << ") outside the panels' (" << low.x << ", " << low.y << ") to (" << high.x << ", " << high.y << ")";
            return true;
        });
    }
}

// A dialog's panel is drawn with a gold frame a sixteenth of its size wide; its buttons and its
// lines of text keep clear of the frame by at least as much again.
TEST_F(ScreenLayout, DialogButtonsAndTextKeepClearOfTheFrame) {
    constexpr float frameAndGap = 0.1f;  // of the panel's width and of its height, on each side
    for (const Shape& shape : shapes) {
        for (const std::string& language : languages) {
            for (const View& view : views()) {
                open(view, shape.size, language);
                expectClearOfTheFrame(frameAndGap, shape, language + ", " + view.name);
            }
        }
    }
}

// A round button's tooltip holds its words inside its back, and the back lies inside the screen,
// in every language, upright and wide.
TEST_F(ScreenLayout, EveryTooltipHoldsItsWordsInsideTheScreen) {
    const View game = views()[1];
    for (const glm::vec2 screen : {smallPhone, glm::vec2(1366.0f, 768.0f)}) {
        for (const std::string& language : languages) {
            open(game, screen, language);
            for (const char* button : {"menu_button", "shuffle_button", "undo_button", "help_button"}) {
                const std::string where = language + ", " + button + " at " + std::to_string(int(screen.x));
                headless::Driver driver(*app);
                driver.hover(platform::shownAt(camera(), *app->scene().find(button), screen));
                driver.runFor(1.0f);
                const platform::GameObject* back = app->scene().find("buttonTipBack");
                ASSERT_NE(back, nullptr) << where;
                const auto [low, high] = screenRect(camera(), *back, glm::vec3(0.0f), back->mesh->size * glm::vec3(1, 1, 0), screen);
                const auto [textLow, textHigh] = textRect(*font_, camera(), *app->scene().find("buttonTipText"), screen);
                EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= screen.x && high.y <= screen.y) << where << ": the tip is cut off";
                EXPECT_TRUE(textLow.x >= low.x && textHigh.x <= high.x && textLow.y >= low.y && textHigh.y <= high.y)
                    << where << ": the words run from x " << textLow.x << " to " << textHigh.x << " over a back from " << low.x << " to " << high.x;
                driver.hover({0.5f * screen.x, 0.5f * screen.y});
                driver.frame();
            }
        }
    }
}

// Both blocks of rules lie inside the panel's frame, under its header, above the OK button and
// clear of each other, however many lines each takes in the language.
TEST_F(ScreenLayout, TheRulesFitTheirPanelInEveryLanguage) {
    const View rules = views()[10];
    ASSERT_EQ(rules.name, "rules");
    for (const Shape& shape : shapes) {
        for (const std::string& language : languages) {
            open(rules, shape.size, language);
            const std::string where = std::string(shape.name) + ", " + language;
            const platform::GameObject* panel = app->scene().find("helpPanel");
            const platform::GameObject* header = app->scene().find("helpHeaderBand");
            const platform::GameObject* ok = app->scene().find("helpCloseButton");
            const platform::GameObject* first = app->scene().find("helpText1");
            const platform::GameObject* second = app->scene().find("helpText2");
            ASSERT_TRUE(panel && header && ok && first && second) << where;
            auto [low, high] = screenRect(camera(), *panel, glm::vec3(0.0f), panel->mesh->size * glm::vec3(1, 1, 0), shape.size);
            // The panel's gold frame is a sixteenth of its size wide.
            const glm::vec2 frame = (high - low) / 16.0f;
            low += frame;
            high -= frame;
            const float headerBottom = screenRect(camera(), *header, glm::vec3(0.0f), header->mesh->size * glm::vec3(1, 1, 0), shape.size).first.y;
            const float okTop = screenRect(camera(), *ok, ok->collider->center, ok->collider->size, shape.size).second.y;
            const auto [firstLow, firstHigh] = textRect(*font_, camera(), *first, shape.size);
            const auto [secondLow, secondHigh] = textRect(*font_, camera(), *second, shape.size);
            EXPECT_TRUE(firstLow.x >= low.x && secondLow.x >= low.x && firstHigh.x <= high.x && secondHigh.x <= high.x)
                << where << ": the rules run from x " << std::min(firstLow.x, secondLow.x) << " to "
                << std::max(firstHigh.x, secondHigh.x) << " within the frame of " << low.x << " to " << high.x;
            EXPECT_LE(firstHigh.y, headerBottom) << where << ": the first block runs up into the header";
            EXPECT_LE(secondHigh.y, firstLow.y) << where << ": the second block runs up over the first";
            EXPECT_GE(secondLow.y, okTop) << where << ": the second block runs down into the OK button";
            // On a wide screen the keys stand beside the rules, inside their own panel's frame.
            const platform::GameObject* keysPanel = app->scene().find("keysPanel");
            if (shape.size.x <= shape.size.y) continue;
            ASSERT_NE(keysPanel, nullptr) << where << ": no keys beside the rules";
            auto [keysLow, keysHigh] = screenRect(camera(), *keysPanel, glm::vec3(0.0f), keysPanel->mesh->size * glm::vec3(1, 1, 0), shape.size);
            keysLow += frame;
            keysHigh -= frame;
            const platform::GameObject* keysHeader = app->scene().find("keysHeaderBand");
            const auto [listLow, listHigh] = textRect(*font_, camera(), *app->scene().find("keysText"), shape.size);
            EXPECT_TRUE(listLow.x >= keysLow.x && listHigh.x <= keysHigh.x && listLow.y >= keysLow.y)
                << where << ": the keys run from (" << listLow.x << ", " << listLow.y << ") to x " << listHigh.x << ", out of their frame";
            EXPECT_LE(listHigh.y, screenRect(camera(), *keysHeader, glm::vec3(0.0f), keysHeader->mesh->size * glm::vec3(1, 1, 0), shape.size).first.y)
                << where << ": the keys run up into their header";
        }
    }
}

}  // namespace
