#pragma once
// Times as every screen writes them: the game clock, and a level's best time under its label.
#include <string>

namespace ui {

// The clock's text for `t` seconds: hours, minutes and seconds of at least two digits each.
std::string clockText(float t);
// The localised "best", a space and the clock of `seconds`.
std::string bestTimeText(int seconds);

}  // namespace ui
