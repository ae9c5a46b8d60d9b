#pragma once
// The words of the notice every scene shows while the player's progress is not being saved
// (platform::App::saveNotice), from the localisation tables, broken to fit a phone's width.
#include <string>

#include "platform/data_directory.h"

namespace platform {
class App;
}

namespace ui {

// The notice's text for `trouble`; empty for none.
std::string saveNoticeText(platform::SaveTrouble trouble);
// Makes the app word its save notice with saveNoticeText.
void wordSaveNotice(platform::App& app);

}  // namespace ui
