#include "menus/help.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace menus {

void help::start() {
    setLabelFromKey(objectId("helpHeader"), "gameRules");
    const float firstEnd = placeBlock("helpText1Box", "helpText1", "rulesPart1", columnTop);
    placeBlock("helpText2Box", "helpText2", "rulesPart2", firstEnd - gap);
}

float help::placeBlock(std::string_view box, std::string_view label, std::string_view key, float top) {
    const platform::ObjectId labelId = objectId(label);
    setLabelFromKey(labelId, key, lineLength);
    platform::GameObject* boxObject = scene().get(objectId(box));
    const platform::GameObject* labelObject = scene().get(labelId);
    if (!boxObject || !boxObject->mesh || !labelObject || !labelObject->text) return top;
    // The label's lines are centred on its origin, one text size apart.
    const std::string& text = labelObject->text->text;
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    const float height = static_cast<float>(lines) * labelObject->text->size + 2.0f * padding;
    boxObject->local.position.y = top - 0.5f * height;
    boxObject->mesh->size.y = height;
    return top - height;
}

}  // namespace menus
