#include "menus/help.h"

#include "text/line_breaks.h"
#include "platform/scene/scene.h"
#include "text/localization.h"

namespace menus {

using Velmora::Localization;

void help::start() {
    auto fill = [&](const char* name, const std::string& text) {
        if (platform::GameObject* o = scene().find(name); o && o->text) o->text->text = text;
    };
    fill("helpHeader", Localization::GetString("gameRules"));
    fill("helpText1", text::breakLines(Localization::GetString("rulesPart1"), lineLength));
    fill("helpText2", text::breakLines(Localization::GetString("rulesPart2"), lineLength));
}

}  // namespace menus
