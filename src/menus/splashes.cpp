#include "menus/splashes.h"

#include "platform/app.h"
#include "text/localization.h"
#include "ui/scene_names.h"

namespace menus {

void splashes::fields(platform::FieldVisitor& v) {
    v.field("LogoEN", LogoEN);
    v.field("LogoRU", LogoRU);
    v.field("OpeningSound", OpeningSound);
}

void splashes::start() {
    // setSplashTexture: the wait runs from the frame the scene starts in.
    after(showTime, [this] { leaveFor(ui::scenes::MainMenu); });
    const bool russian = Velmora::Localization::DetectLanguage() == "Russian";
    setActive(russian ? LogoRU : LogoEN, true);
    playSound(OpeningSound);
}

}  // namespace menus
