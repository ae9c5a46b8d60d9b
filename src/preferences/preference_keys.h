#pragma once
// Every key the game keeps in the preference store, in one place. A key never written reads as 0.
namespace GameSettings::PreferenceKeys {

// Integer: 1 while sounds play, 0 when silent. The main menu writes 1 when it finds it missing.
inline constexpr const char* Sound = "Sound";
// Integer: the highest campaign level solved; the level after it is open.
inline constexpr const char* CompletedLevels = "CompletedLevels";
// Integer: which layout of the map "CompletedLevels" counts positions of; none is the first map
// (campaign/progress_carry.h).
inline constexpr const char* CampaignEdition = "CampaignEdition";
// Float: the map's scroll position when a campaign level was last started; 0 restores nothing.
inline constexpr const char* MapPosition = "MapPosition";
// Integer: the launch counter of the rating prompt.
inline constexpr const char* GameLaunch = "GameLaunch";
// Integer: the language the player chose in the main menu, numbered as text::languageNumber does;
// none (or 0) follows the device's language.
inline constexpr const char* Language = "Language";
// Integer: 0 when the player turned "Winnable deals" off on the new-game screen; none (or 1) deals
// free games only when the solver proves them winnable (preferences/deal_choice.h).
inline constexpr const char* WinnableDeals = "WinnableDeals";
// Integers: the desktop window's place and size in screen coordinates when it was last closed,
// and 1 when it was full screen then; none (or a size of 0) opens it at its first size.
inline constexpr const char* WindowX = "WindowX";
inline constexpr const char* WindowY = "WindowY";
inline constexpr const char* WindowWidth = "WindowWidth";
inline constexpr const char* WindowHeight = "WindowHeight";
inline constexpr const char* WindowFullscreen = "WindowFullscreen";

}  // namespace GameSettings::PreferenceKeys
