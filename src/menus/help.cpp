#include "menus/help.h"

namespace menus {

void help::start() {
    setLabelFromKey(objectId("helpHeader"), "gameRules");
    setLabelFromKey(objectId("helpText1"), "rulesPart1", lineLength);
    setLabelFromKey(objectId("helpText2"), "rulesPart2", lineLength);
}

}  // namespace menus
