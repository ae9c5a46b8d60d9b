// pyramids-screenshots: saves the pictures a layout change is judged by, in English and Russian
// (or the languages named after the folder),
// at the window's size, four fifths of the X screen's (under `xvfb-run -s "-screen 0 900x1600x24"`
// that is a 360 x 640 phone at device pixel ratio 2, under 1708x960 a 1366 x 768 laptop's window):
// the game scene on a large and a small board in both skins, a hint, a block selected by the
// game's first tap, a tap on a blocked one and on one free only from the far side, the pile turned
// with a block selected, a hint that needs a turn, a hint from the back, a pair put back by undo,
// the keys' focus ring, a zoomed board, the win dialogs (free and campaign), the loss dialog, the
// main menu with its deal of the day, that deal's win dialog and the menu once it is done, the map
// at the top and the bottom, a tap on a closed level of the map, the rules, the new-game screen,
// the language list, and the main menu offering a game in progress back with the game it takes
// back. Each picture is the scene after a short run, on a data folder of its own.
//   pyramids-screenshots OUTPUT_FOLDER [LANGUAGE...]
#include <array>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/gl/desktop_loop.h"
#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "campaign/daily_deal.h"
#include "campaign/map_screen.h"
#include "campaign/map_touches.h"
#include "campaign/static_settings_for_map.h"
#include "catalogue/current_state.h"
#include "launch/session.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "play/level_build.h"
#include "text/localization.h"
#include "ui/scene_names.h"

namespace {

using Action = std::function<void(platform::App&, headless::Driver&)>;

struct Picture {
    const char* name;
    const char* scene;
    const char* level;  // empty: none chosen
    bool single;
    bool secondSkin;
    Action action;
};

glm::vec2 screenPoint(platform::App& app, const platform::GameObject& o) {
    return glm::vec2(platform::worldToScreenPoint(*app.scene().firstCamera(), o.position(), app.screenSize()));
}

play::levelBuild& game(platform::App& app) { return *app.scene().find("Main Camera")->getComponent<play::levelBuild>(); }

bool isFree(platform::App& app, const platform::GameObject& block) {
    for (const board::FreePair& f : game(app).board().FreeBlocks) {
        if (app.scene().get(f.block) == &block) return true;
    }
    return false;
}

// Two free blocks of one tile on the side facing the player, if the board has them.
std::optional<std::array<board::FreePair, 2>> freePairFacing(platform::App& app) {
    const auto& free = game(app).board().FreeBlocks;
    for (std::size_t i = 0; i < free.size(); ++i) {
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            if (free[i].id == free[j].id && free[i].free && free[j].free) return std::array<board::FreePair, 2>{free[i], free[j]};
        }
    }
    return std::nullopt;
}

// Every block taken off the board at once, as matches would: the next count finds it empty.
void clearBoard(platform::App& app) {
    for (platform::GameObject* b : app.scene().findAllWithTag("block")) {
        if (std::optional<board::BlockName> name = board::parseBlockName(b->name)) game(app).board().removeBlock(name->x, name->y, name->z);
        app.scene().destroy(*b);
    }
    game(app).calcFreePair = true;
}

// A tap on nothing, which only hides the swipe banner, and the second the button bar takes to
// slide in, as a player sees the board once the game has begun.
void hideTutorial(platform::App&, headless::Driver& d) {
    d.tap({1.0f, 1.0f});
    d.runFor(1.0f);
}

// From the main menu to the deal of the day's win dialog.
void winTheDailyDeal(platform::App& app, headless::Driver& d) {
    d.runFor(2.0f);
    d.click(screenPoint(app, *app.scene().find("mainmenu_dailybutton")));
    d.runFor(1.0f);
    hideTutorial(app, d);
    clearBoard(app);
    d.runFor(1.5f);
}

// Taps a block free only from the side turned away where a part of it shows, if one does.
void tapFarFree(platform::App& app, headless::Driver& d) {
    board::currentLevel& level = game(app).board();
    const platform::ObjectId camera = app.scene().firstCamera()->id();
    for (const board::FreePair& f : level.FreeBlocks) {
        const platform::GameObject* block = app.scene().get(f.block);
        if (!block || level.checkRemovePossibility(f.x, f.y, f.z)) continue;
        for (const glm::vec2 part : {glm::vec2(0.0f), glm::vec2(-0.25f, 0.0f), glm::vec2(0.25f, 0.0f), glm::vec2(0.0f, -0.35f), glm::vec2(0.0f, 0.35f)}) {
            const glm::vec3 at(block->worldMatrix() * glm::vec4(part.x, 0.0f, part.y, 1.0f));
            const glm::vec2 point(platform::worldToScreenPoint(*app.scene().firstCamera(), at, app.screenSize()));
            if (platform::objectAt(app.scene(), camera, point) == block) {
                d.tap(point);
                return;
            }
        }
    }
}

void swipeRight(platform::App& app, headless::Driver& d) {
    const glm::vec2 middle = app.screenSize() * 0.5f;
    d.swipe(middle - glm::vec2(200.0f, 0.0f), middle + glm::vec2(200.0f, 0.0f));
}

// The first tap of the game, on a free block while the swipe banner is still up: it selects.
void selectFirst(platform::App& app, headless::Driver& d) {
    const auto& free = game(app).board().FreeBlocks;
    if (!free.empty()) d.tap(screenPoint(app, *app.scene().get(free.front().block)));
    d.runFor(1.0f);
}

// A block taken only from the front selected, then the pile turned: the selection is out of sight
// and the side shown says so.
void selectThenTurn(platform::App& app, headless::Driver& d) {
    hideTutorial(app, d);
    const board::Pile& pile = game(app).board().pile;
    for (const board::FreePair& f : game(app).board().FreeBlocks) {
        if (pile.freeFromFront(f.x, f.y, f.z) && !pile.freeFromBack(f.x, f.y, f.z)) {
            d.tap(screenPoint(app, *app.scene().get(f.block)));
            break;
        }
    }
    swipeRight(app, d);
    d.runFor(1.0f);
}

// A hint whose pair is half at the front and half at the back (as on the chosen level's deal): both
// highlights carry the turn-over sign.
void hintTurnSigns(platform::App& app, headless::Driver& d) {
    hideTutorial(app, d);
    d.tap(screenPoint(app, *app.scene().find("help_button")));
    d.runFor(0.75f);
}

// The game won: its board cleared once the game has begun.
void winTheGame(platform::App& app, headless::Driver& d) {
    hideTutorial(app, d);
    clearBoard(app);
    d.runFor(1.5f);
}

void scrollMap(platform::App& app, bool top) {
    auto* touches = app.scene().findComponent<campaign::MapTouches>();
    if (platform::GameObject* content = touches ? app.scene().get(touches->content) : nullptr) {
        content->local.position.y = top ? touches->lowest : touches->highest;
    }
}

// Three pairs taken, then back to the main menu, which offers the kept game.
void leaveAGameInProgress(platform::App& app, headless::Driver& d) {
    hideTutorial(app, d);
    for (int taken = 0; taken < 3; ++taken) {
        const std::optional<std::array<board::FreePair, 2>> pair = freePairFacing(app);
        if (!pair) break;
        for (const board::FreePair& f : *pair) d.tap(screenPoint(app, *app.scene().get(f.block)));
        d.runFor(0.7f);
    }
    app.startScene(ui::scenes::MainMenu);
    d.runFor(1.0f);
}

const Picture pictures[] = {
    {"game-large", ui::scenes::Game, "d40", false, false, [](platform::App&, headless::Driver& d) { d.runFor(1.0f); }},
    {"game-large-second-skin", ui::scenes::Game, "d40", false, true, hideTutorial},
    {"game-small", ui::scenes::Game, "s13", true, false, [](platform::App&, headless::Driver& d) { d.runFor(1.0f); }},
    {"game-small-second-skin", ui::scenes::Game, "d13", false, true, hideTutorial},
    {"hint", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         d.tap(screenPoint(app, *app.scene().find("help_button")));
         d.runFor(0.75f);
     }},
    {"selected", ui::scenes::Game, "d13", false, false, selectFirst},
    {"selected-second-skin", ui::scenes::Game, "d13", false, true, selectFirst},
    {"blocked-tap", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         for (platform::GameObject* b : app.scene().findAllWithTag("block")) {
             if (!isFree(app, *b)) {
                 d.tap(screenPoint(app, *b));
                 break;
             }
         }
         d.frames(4);
     }},
    {"far-tap", ui::scenes::Game, "d31", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         tapFarFree(app, d);
         d.frames(4);
     }},
    {"far-tap-second-skin", ui::scenes::Game, "d31", false, true,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         tapFarFree(app, d);
         d.frames(4);
     }},
    {"turned-with-selection", ui::scenes::Game, "d13", false, false, selectThenTurn},
    {"turned-with-selection-second-skin", ui::scenes::Game, "d13", false, true, selectThenTurn},
    {"hint-turn", ui::scenes::Game, "d5", false, false, hintTurnSigns},
    {"hint-turn-second-skin", ui::scenes::Game, "d5", false, true, hintTurnSigns},
    {"hint-from-back", ui::scenes::Game, "d31", false, true,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         swipeRight(app, d);
         d.runFor(1.0f);
         d.tap(screenPoint(app, *app.scene().find("help_button")));
         d.runFor(1.5f);
     }},
    {"undone", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         // A free pair taken, then put back: the picture is the undo's regrowth half-way.
         if (const std::optional<std::array<board::FreePair, 2>> pair = freePairFacing(app)) {
             for (const board::FreePair& f : *pair) d.tap(screenPoint(app, *app.scene().get(f.block)));
             d.runFor(1.0f);
             d.tap(screenPoint(app, *app.scene().find("undo_button")));
             d.runFor(0.12f);
         }
     }},
    {"focused", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         d.pressKey(platform::Key::Right);
         d.frames(2);
     }},
    {"zoomed", ui::scenes::Game, "d40", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         const glm::vec2 middle = app.screenSize() * 0.5f;
         const glm::vec2 half(50.0f, 0.0f);
         d.pinch({middle - half, middle + half}, {middle - half * 2.5f, middle + half * 2.5f});
         d.frames(3);
     }},
    {"win", ui::scenes::Game, "d13", false, false, winTheGame},
    {"campaign-win", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         campaign::StaticSettingsForMap::MapGame = true;
         campaign::StaticSettingsForMap::SelectedDualLevelFile = GameSettings::CurrentState::SelectedDualLevelFile;
         winTheGame(app, d);
     }},
    {"lost", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         hideTutorial(app, d);
         // The loss dialog as the game places it; reaching a real loss takes a whole game.
         if (std::shared_ptr<const platform::Prefab> dialog = app.resources().loadTemplate("dialogs/youLoose")) {
             platform::GameObject& clone = app.scene().instantiate(*dialog, {0.0f, 4.2f, 0.0f}, glm::quat(glm::radians(glm::vec3(84.0f, 0.0f, 0.0f))));
             game(app).framing().holdDialog(app.scene(), clone);
         }
         d.runFor(1.0f);
     }},
    {"daily-button", ui::scenes::MainMenu, "", false, false, [](platform::App&, headless::Driver& d) { d.runFor(2.0f); }},
    {"daily-win", ui::scenes::MainMenu, "", false, false, winTheDailyDeal},
    {"daily-done", ui::scenes::MainMenu, "", false, false,
     [](platform::App& app, headless::Driver& d) {
         winTheDailyDeal(app, d);
         d.click(screenPoint(app, *app.scene().find("messageNoButton")));
         d.runFor(2.0f);
     }},
    {"map-top", ui::scenes::Map, "", false, false, [](platform::App& app, headless::Driver& d) { scrollMap(app, true); d.frames(2); }},
    {"map-bottom", ui::scenes::Map, "", false, false, [](platform::App& app, headless::Driver& d) { scrollMap(app, false); d.frames(2); }},
    {"map-closed-tap", ui::scenes::Map, "", false, false,
     [](platform::App& app, headless::Driver& d) {
         scrollMap(app, true);
         d.frames(2);
         // The closed level nearest the middle of the screen, at the first swing of its shake.
         const glm::vec2 middle = app.screenSize() * 0.5f;
         std::optional<glm::vec2> nearest;
         app.scene().visit([&](platform::GameObject& o) {
             const campaign::Level* level = o.getComponent<campaign::Level>();
             const glm::vec2 at = screenPoint(app, o);
             if (level && level->closed() && (!nearest || glm::length(at - middle) < glm::length(*nearest - middle))) nearest = at;
             return true;
         });
         if (nearest) d.tap(*nearest);
         d.runFor(0.05f);
     }},
    {"rules", ui::scenes::MainMenu, "", false, false,
     [](platform::App& app, headless::Driver& d) {
         d.runFor(2.0f);
         d.click(screenPoint(app, *app.scene().find("mainmenu_helpbutton")));
         d.runFor(1.0f);
     }},
    {"new-game", ui::scenes::NewGame, "", false, false, [](platform::App&, headless::Driver& d) { d.runFor(1.0f); }},
    {"languages", ui::scenes::MainMenu, "", false, false,
     [](platform::App& app, headless::Driver& d) {
         d.runFor(2.0f);
         d.click(screenPoint(app, *app.scene().find("mainmenu_languagebutton")));
         d.runFor(1.0f);
     }},
    {"menu-continue", ui::scenes::Game, "d13", false, false, leaveAGameInProgress},
    {"resumed", ui::scenes::Game, "d13", false, false,
     [](platform::App& app, headless::Driver& d) {
         leaveAGameInProgress(app, d);
         if (platform::GameObject* button = app.scene().find("mainmenu_continuebutton")) d.click(screenPoint(app, *button));
         d.runFor(1.5f);
     }},
};

bool save(const Picture& p, const std::string& language, const std::string& folder) {
    GameSettings::CurrentState::reset();
    campaign::StaticSettingsForMap::reset();
    campaign::DailyGame::reset();
    Velmora::Localization::reset();
    // One folder per process, so that two runs at once never clear each other's.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pyramids-screenshots-data-" + std::to_string(getpid()));
    std::error_code e;
    std::filesystem::remove_all(data, e);
    std::filesystem::create_directories(data, e);
    platform::AppConfig config;
    config.assetsRoot = PYRAMIDS_ASSETS_DIR;
    config.dataDirectory = data.string();
    config.language = language;
    platform::App app(config);
    app.log().capture();
    app.random().seed(3);
    launch::prepareGame(app);
    std::string error;
    if (*p.level && !launch::chooseLevel(app, p.level, p.single, error)) {
        std::fprintf(stderr, "pyramids-screenshots: %s\n", error.c_str());
        return false;
    }
    GameSettings::CurrentState::gui_switcher1 = p.secondSkin;
    if (!app.startScene(p.scene)) return false;
    // A first window sets the screen size the taps are aimed with; the picture is taken after.
    if (gl::runDesktop(app, {false, 2, std::nullopt, false}) != 0) return false;
    // The window closed, which hides the game; the frames driven here play as in a window shown.
    app.setVisible(true);
    headless::Driver driver(app);
    p.action(app, driver);
    const std::string file = folder + "/" + language + "-" + p.name + ".png";
    if (gl::runDesktop(app, {false, 2, file, false}) != 0) return false;
    std::printf("%s\n", file.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // An option in the folder's place is a question, not a folder to fill with pictures.
    if (argc < 2 || argv[1][0] == '-') {
        const bool asked = argc >= 2 && std::string(argv[1]) == "--help";
        std::fprintf(asked ? stdout : stderr, "usage: pyramids-screenshots OUTPUT_FOLDER [LANGUAGE...] (under xvfb-run)\n");
        return asked ? 0 : 2;
    }
    std::error_code e;
    std::filesystem::create_directories(argv[1], e);
    std::vector<std::string> languages(argv + 2, argv + argc);
    if (languages.empty()) languages = {"English", "Russian"};
    bool ok = true;
    for (const std::string& language : languages) {
        for (const Picture& p : pictures) ok = save(p, language, argv[1]) && ok;
    }
    return ok ? 0 : 1;
}
