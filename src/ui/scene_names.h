#pragma once
// Every scene of the game, each the file assets/scenes/NAME.json. A scene change names one of these
// (ScreenComponent::leaveFor), so a new screen is added here first.
namespace ui::scenes {

inline constexpr const char* Splash = "splash";  // the first scene at launch
inline constexpr const char* MainMenu = "mainmenu";
inline constexpr const char* NewGame = "newGame";  // the free game's level choice
inline constexpr const char* Map = "Map";          // the campaign
inline constexpr const char* Game = "dualSideGame";  // one game, of either board kind

}  // namespace ui::scenes
