#pragma once
// The first scene: shows the logo of the player's language (the Russian one on a Russian device,
// the other one everywhere else), plays the opening jingle when sound is on, and two seconds after
// the scene starts loads the main menu. Taps and keys do not cut it short.
#include "ui/screen_component.h"

namespace menus {

class splashes : public ui::ScreenComponent {
public:
    platform::ObjectId LogoEN;
    platform::ObjectId LogoRU;
    platform::ObjectId OpeningSound;

    static constexpr float showTime = 2.0f;

    void fields(platform::FieldVisitor& v) override;
    void start() override;
};

}  // namespace menus
