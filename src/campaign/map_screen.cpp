/*
 * Runs the campaign map: it numbers the level buttons, shows them as completed, open or closed by
 * the CompletedLevels preference, and starts the level of the chosen one. The order of MapLevels
 * ties this together, giving the level numbers, the rows of the campaign table and the border
 * between playable and closed buttons. MapLevelManager::start() sets all that up, and update()
 * then moves the key selection among the playable buttons only. StartLevel() leaves its choice in
 * the shared campaign settings before it changes scene.
 */
#include "campaign/map_screen.h"

#include <algorithm>
#include <memory>

#include "campaign/campaign_table.h"
#include "campaign/progress_carry.h"
#include "catalogue/current_state.h"
#include "catalogue/mahjong_levels.h"
#include "catalogue/settings_editor.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/scene/prefab.h"
#include "preferences/preference_keys.h"
#include "ui/scene_names.h"

namespace campaign {

using GameSettings::CurrentState;
namespace keys = GameSettings::PreferenceKeys;

// --- the catalogue ---

void InitLevelsForMap::start() {
    // MapLevelManager::start() copies scales out of CurrentState::levels, so the catalogue has to
    // be there by then or the rows get scale 0.
    CurrentState::refreshCatalogue(app());
}

// --- a level button ---

void Level::fields(platform::FieldVisitor& v) {
    // The quoted names are the link to the scene file, so renaming one here means renaming it
    // there too. LevelNumber is not among them: it comes from the button's place in MapLevels.
    v.field("LevelName", LevelName);
    v.field("LevelType", LevelType, {{"Dubleside", LevelTypes::Dubleside}, {"Singleside", LevelTypes::Singleside}});
    v.field("MapSkin", MapSkin, {{"Outside", MapSkins::Outside}, {"Inside", MapSkins::Inside}});
    v.field("Loading", Loading);
    v.field("Map", Map);
    v.field("LevelClosed", LevelClosed);
    v.field("LevelCompleted", LevelCompleted);
    v.field("LevelOpened", LevelOpened);
    v.field("Text", Text);
}

// Hiding the closed look is also what makes closed() answer false.
void Level::OpenLevel() {
    setActive(LevelClosed, false);
    setActive(LevelOpened, true);
}

void Level::CompleteLevel() {
    setActive(LevelClosed, false);
    setActive(LevelCompleted, true);
}

void Level::AnswerTapsWhileClosed() {
    platform::GameObject* lock = scene().get(LevelClosed);
    if (!lock) return;
    // The reach of the open and completed looks' colliders.
    lock->collider = platform::BoxCollider{glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.05f)};
    // The whole button wobbles, its number with it, so the refusal reads at a glance.
    platform::GameObject& button = gameObject();
    if (std::shared_ptr<const platform::AnimationClip> shake = app().resources().loadClip("map/shakeLock")) {
        // The clip set is created only when the button has none, so clips it already carries are
        // kept.
        if (!button.clips) button.clips.emplace();
        button.clips->add(std::move(shake));
    }
}

bool Level::closed() const { return isShown(LevelClosed); }

// AnswerTapsWhileClosed() gives this clip to the buttons beyond the open one.
void Level::ShakeLock() { playClip(gameObject().id(), "shakeLock"); }

void Level::StartLevel() {
    // The scale is looked up afresh instead of being taken from the table. The check comes before
    // the sound and the saved position, so a refused start changes nothing but the log.
    const std::optional<float> scale = catalogueScale(CurrentState::levels.get(), LevelType, LevelName);
    if (!scale) {
        app().log().write("map button " + std::to_string(LevelNumber) + ": " + levelFileName(LevelType, LevelName) +
                          " is not in the level catalogue; nothing is started");
        return;
    }
    playSound(objectId("ButtonClickSound"));
    if (const platform::GameObject* content = scene().get(Map)) {
        // The map's height is stored so that MapLevelManager::start() can put it back there on
        // return.
        app().prefs().setFloat(keys::MapPosition, content->local.position.y);
    }
    startCampaignLevel(LevelNumber, MapLevelsArr{MapSkin, LevelType, LevelName, *scale});
    leaveFor(ui::scenes::Game, Loading, "Content");  // the map names its content with a capital
}

// --- the controller ---

namespace {

// Keeps the order and leaves none out, so entry j describes button j.
std::vector<CampaignButton> describe(const std::vector<Level*>& buttons) {
    std::vector<CampaignButton> described;
    for (const Level* button : buttons) described.push_back({button->LevelName, button->LevelType, button->MapSkin});
    return described;
}

}  // namespace

void MapLevelManager::fields(platform::FieldVisitor& v) { v.field("MapLevels", MapLevels); }

// Looks the buttons up anew on each call. An entry that is no level button is dropped and those
// after it move up: if the third of four is dropped, the fourth becomes level 3.
std::vector<Level*> MapLevelManager::levelButtons() {
    std::vector<Level*> buttons;
    for (platform::ObjectId id : MapLevels) {
        platform::GameObject* o = scene().get(id);
        Level* level = o ? o->getComponent<Level>() : nullptr;
        if (level) {
            buttons.push_back(level);
        } else {
            app().log().write("map: \"" + (o ? o->name : std::string("?")) + "\" in MapLevels is no level button; left out");
        }
    }
    return buttons;
}

void MapLevelManager::start() {
    platform::PreferenceStore& prefs = app().prefs();
    const float position = prefs.getFloat(keys::MapPosition);
    // Exactly 0 counts as no saved position, and the map then stays where the scene file put it.
    if (position != 0.0f) {
        gameObject().local.position.x = restingX;
        gameObject().local.position.y = position;
    }
    const std::vector<Level*> buttons = levelButtons();
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        Level& button = *buttons[j];
        button.LevelNumber = static_cast<int>(j) + 1;
        setLabel(button.Text, std::to_string(button.LevelNumber));
    }
    const std::vector<CampaignButton> described = describe(buttons);
    fillCampaignTable(described, CurrentState::levels.get(), app().log());

    // Comes before the count is read, so a change it makes to that preference already shows on
    // this visit.
    carryProgressOver(app(), described);
    int completed = prefs.getInt(keys::CompletedLevels);
    // Must be caught before the cast below: a negative count would turn into a huge unsigned one
    // and mark every button completed.
    if (completed < 0) {
        app().log().write("preference CompletedLevels holds " + std::to_string(completed) + "; read as 0");
        completed = 0;
    }

    // With 10 buttons and 3 completed, indices 0 to 2 are completed, 3 is open and 4 to 9 are
    // closed; playable_ is 4 and picked_ is 3. With all 10 completed none is open, playable_ is 10
    // and picked_ is 9.
    const std::size_t done = std::min(static_cast<std::size_t>(completed), buttons.size());
    for (std::size_t j = 0; j < done; ++j) buttons[j]->CompleteLevel();
    if (done < buttons.size()) {
        buttons[done]->OpenLevel();
        buttons[done]->gameObject().local.scale = glm::vec3(openScale);
    }
    for (std::size_t j = done + 1; j < buttons.size(); ++j) buttons[j]->AnswerTapsWhileClosed();
    playable_ = std::min(done + 1, buttons.size());
    picked_ = playable_ > 0 ? playable_ - 1 : 0;
}

// Works on a scene that was never started, since describe() reads only fields that come from the
// scene file.
std::vector<CampaignButton> MapLevelManager::describeButtons() { return describe(levelButtons()); }

// When the map file or its manager cannot be found, the table stays as it was. The rows are plain
// copies, so nothing in them points into the temporary scene once it is gone.
void fillCampaignTableFromMapFile(platform::App& app) {
    const std::shared_ptr<const platform::Prefab> map = app.sceneFile(ui::scenes::Map);
    if (!map) return;
    // Built but never started: only the buttons' fields are read, and nothing is shown or saved.
    platform::Scene offstage(app, ui::scenes::Map);
    map->populate(offstage);
    if (MapLevelManager* manager = offstage.findComponent<MapLevelManager>()) {
        fillCampaignTable(manager->describeButtons(), CurrentState::levels.get(), app.log());
    }
}

void MapLevelManager::update() {
    using platform::Key;
    // This local name hides the PreferenceKeys alias `keys` for the rest of the method.
    const platform::Input& keys = app().input();
    if (keys.keyPressed(Key::Escape)) leaveFor(ui::scenes::MainMenu);
    if (keys.keyPressed(Key::Left) || keys.keyPressed(Key::Down)) pick(-1);
    if (keys.keyPressed(Key::Right) || keys.keyPressed(Key::Up)) pick(1);
    if (playable_ > 0 && (keys.keyPressed(Key::Enter) || keys.keyPressed(Key::Space))) {
        const std::vector<Level*> buttons = levelButtons();
        // The list is built again here, so the index is checked against it before use.
        if (picked_ < buttons.size()) buttons[picked_]->StartLevel();
    }
}

// Moves the selection by `step`, stopping at the first and last playable buttons. The old button
// is shrunk before the new one grows, so at either end, where both are the same button, its size
// comes out unchanged. Scaling by a factor also preserves the open button's own openScale.
void MapLevelManager::pick(int step) {
    const std::vector<Level*> buttons = levelButtons();
    if (playable_ == 0 || playable_ > buttons.size()) return;
    constexpr float larger = 1.2f;
    // Nothing is enlarged until the first key press, so there is nothing to undo before then.
    if (pickShown_) buttons[picked_]->gameObject().local.scale /= larger;
    const int next = std::clamp(static_cast<int>(picked_) + step, 0, static_cast<int>(playable_) - 1);
    picked_ = static_cast<std::size_t>(next);
    buttons[picked_]->gameObject().local.scale *= larger;
    pickShown_ = true;
}

// --- the back button ---

void MapBackButton::GoToMainMenu() {
    playClip(gameObject().id(), "PushButton");
    // The short wait gives the push clip time to show before the scene changes.
    after(0.3f, [this] { leaveFor(ui::scenes::MainMenu); });
}

}  // namespace campaign
