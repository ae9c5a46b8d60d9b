/*
 * Builds a two-column list of language buttons at start and remembers which language each button's
 * id stands for. Each frame it first answers the dialog's own back button, then matches the
 * pressed object against those ids. A match stores the language and reloads the menu, while going
 * back hands the closing to the main menu.
 */
#include "menus/language_choice.h"

#include <algorithm>

#include "menus/main_menu.h"
#include "platform/app.h"
#include "platform/physics/screen_pick.h"
#include "platform/scene/prefab.h"
#include "text/line_breaks.h"
#include "text/localization.h"
#include "ui/scene_names.h"

namespace menus {

using Velmora::Localization;

void languageChoice::fields(platform::FieldVisitor& v) {
    v.field("headerText", headerText);
    v.field("entry", entry);
    v.field("top", top);
    v.field("bottom", bottom);
    v.field("rowStep", rowStep);
    v.field("columnOffset", columnOffset);
    v.field("entryColumns", entryColumns);
}

void languageChoice::start() {
    findCameras();
    setLabelFromKey(headerText, "languageTitle");
    if (!entry) return;
    // Language and own name, in the order of the own names (by code point: Latin, Greek,
    // Cyrillic, then the CJK names).
    std::vector<std::pair<std::string, std::string>> packaged;
    for (const std::string& language : Localization::PackagedLanguages()) packaged.emplace_back(Localization::OwnName(language), language);
    // Pairs compare by own name first; equal names fall back to the language, so the order is
    // fixed.
    std::sort(packaged.begin(), packaged.end());
    // An odd count gives the left column the extra entry: five languages make three rows, three
    // left and two right.
    const std::size_t rows = (packaged.size() + 1) / 2;
    // Twenty languages make ten rows: 4.05 / 9 = 0.45 is less than 0.56, so the rows close up and
    // the last centre lands on -1.85. A single row takes step 0, which avoids dividing by zero.
    const float step = rows > 1 ? std::min(rowStep, (top - bottom) / static_cast<float>(rows - 1)) : 0.0f;
    for (std::size_t i = 0; i < packaged.size(); ++i) {
        const auto& [ownName, language] = packaged[i];
        const float x = i < rows ? -columnOffset : columnOffset;
        const float y = top - step * static_cast<float>(i % rows);
        platform::GameObject& button = scene().instantiate(*entry, glm::vec3(0.0f), platform::quatFromEuler({0.0f, 0.0f, 0.0f}));
        button.setParent(&gameObject(), false);
        // Set after the parenting, so the numbers count in the dialog's units.
        button.local.position = glm::vec3(x, y, -0.02f);
        for (platform::ObjectId childId : button.children()) {
            platform::GameObject* child = scene().get(childId);
            if (!child || child->name != "languageEntryText" || !child->text) continue;
            child->text->text = ownName;
            const int columns = text::columnsOf(ownName);
            // A name of 20 columns against a limit of 14 is drawn at 0.7 of the label's size.
            if (columns > entryColumns) child->text->size *= static_cast<float>(entryColumns) / static_cast<float>(columns);
        }
        entries_.emplace_back(button.id(), language);
    }
}

void languageChoice::update() {
    if (ownButtonPressed() == ui::DialogButton::No) {
        if (mainMenu* m = menu()) m->closeLanguageChoice();
        return;
    }
    const platform::GameObject* pressed = platform::pressedObject(scene(), myCamera);
    // The press may land on a child of the button, so the search climbs through the parents until
    // an entry's id matches or the root is passed.
    for (; pressed; pressed = pressed->parent()) {
        for (const auto& [id, language] : entries_) {
            if (pressed->id() != id) continue;
            // Every label, logo and rules text of the menu is filled at its start: begin it again.
            Localization::ChooseLanguage(language);
            leaveFor(ui::scenes::MainMenu);
            return;
        }
    }
}

std::vector<std::string> languageChoice::languages() const {
    std::vector<std::string> shown;
    for (const auto& [id, language] : entries_) shown.push_back(language);
    return shown;
}

}  // namespace menus
