/*
 * Fills the help texts, then lays them out in two passes: boxes are stacked by line count, and the
 * two panels are set by projecting a panel edge through the camera. The stacking runs once, at
 * start, each block handing its end to the next. The panel pass runs again when the screen size
 * differs from the one remembered in `placedFor_`.
 */
#include "menus/help.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"

namespace menus {

void help::start() {
    rules_ = objectId("helpRules");
    keys_ = objectId("helpKeys");
    setLabelFromKey(objectId("helpHeader"), "gameRules");
    const float firstEnd = placeBlock("helpText1Box", "helpText1", "rulesPart1", columnTop);
    placeBlock("helpText2Box", "helpText2", "rulesPart2", firstEnd - gap);
    setLabelFromKey(objectId("keysHeader"), "keysTitle");
    placeBlock("keysTextBox", "keysText", "keysList", columnTop);
    placePanels();
}

void help::update() {
    if (scene().app().screenSize() != placedFor_) placePanels();
}

float help::placeBlock(std::string_view box, std::string_view label, std::string_view key, float top) {
    const platform::ObjectId labelId = objectId(label);
    setLabelFromKey(labelId, key, lineLength);
    platform::GameObject* boxObject = scene().get(objectId(box));
    const platform::GameObject* labelObject = scene().get(labelId);
    // With a part missing the column has not grown, so the caller gets its own `top` back and the
    // next block takes this place.
    if (!boxObject || !boxObject->mesh || !labelObject || !labelObject->text) return top;
    // The label's lines are centred on its origin, one text size apart.
    const std::string& text = labelObject->text->text;
    // Three lines of size 0.2 with padding 0.1 give a height of 0.8: from top 2.0 the centre goes
    // to 1.6 and 1.2 is returned. An empty text still counts as one line.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    const float height = static_cast<float>(lines) * labelObject->text->size + 2.0f * padding;
    boxObject->local.position.y = top - 0.5f * height;
    boxObject->mesh->size.y = height;
    return top - height;
}

void help::placePanels() {
    const glm::vec2 screen = scene().app().screenSize();
    // Remembered before the checks below, so a missing object does not bring the update back here
    // each frame.
    placedFor_ = screen;
    platform::GameObject* rules = scene().get(rules_);
    platform::GameObject* keys = scene().get(keys_);
    const platform::GameObject* panel = scene().find("helpPanel");
    const platform::GameObject* camera = scene().get(firstCameraId());
    if (!rules || !keys || !panel || !camera || !camera->camera) return;
    // Side by side, each panel moves half a panel and half the gap off the middle; both fit when
    // the keys' outer edge (and so, mirrored, the rules' one) is still on the screen.
    const float shift = 0.5f * (panel->local.scale.x + sideGap);
    // Built from `shift`, not from the keys' present place, so the answer is the same whether they
    // are shown or hidden. Width 4 and gap 0.4 give a shift of 2.2 and an edge at 4.2.
    const glm::vec4 edge(shift + 0.5f * panel->local.scale.x, panel->local.position.y, 0.0f, 1.0f);
    const glm::vec3 outerEdge = keys->parent() ? glm::vec3(keys->parent()->worldMatrix() * edge) : glm::vec3(edge);
    const glm::vec3 onScreen = platform::worldToScreenPoint(*camera, outerEdge, screen);
    const bool sideBySide = onScreen.x >= 0.0f && onScreen.x <= screen.x;
    rules->local.position.x = sideBySide ? -shift : 0.0f;
    keys->local.position.x = shift;
    setActive(keys_, sideBySide);
}

}  // namespace menus
