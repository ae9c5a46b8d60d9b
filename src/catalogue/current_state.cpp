#include "catalogue/current_state.h"

namespace GameSettings {

void CurrentState::reset() {
    SelectedDualLevelNumber = 0;
    SelectedDualLevelFile.reset();
    SelectedSingleLevelNumber = 0;
    SelectedSingleLevelFile.reset();
    gui_switcher2 = false;
    gui_switcher1 = false;
    levels.reset();
    editor.reset();
}

}  // namespace GameSettings
