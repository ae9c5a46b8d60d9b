/*
 * Binds the seven menu behaviour classes to the names that scene files use for them; a name must
 * match the scene file's spelling exactly, and a new behaviour needs its own line here.
 */
#include "menus/components.h"

#include "menus/daily_deal_button.h"
#include "menus/help.h"
#include "menus/language_choice.h"
#include "menus/main_menu.h"
#include "menus/menu_dialogs.h"
#include "menus/splashes.h"
#include "platform/scene/registry.h"

namespace menus {

void registerComponents(platform::ComponentRegistry& registry) {
    registry.add<splashes>("splashes");
    registry.add<mainMenu>("mainMenu");
    registry.add<gameExitMessage>("gameExitMessage");
    registry.add<rateMessage>("rateMessage");
    registry.add<help>("help");
    registry.add<languageChoice>("languageChoice");
    registry.add<dailyDealButton>("dailyDealButton");
}

}  // namespace menus
