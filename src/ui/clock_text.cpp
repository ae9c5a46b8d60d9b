/*
 * Splits a count of seconds into clock fields; the best time passes through the same formatter,
 * after its caption.
 */
#include "ui/clock_text.h"

#include <cmath>
#include <cstdio>

#include "text/localization.h"

namespace ui {

std::string clockText(float t) {
    const int hours = static_cast<int>(std::floor(t / 3600.0f));
    const int minutes = static_cast<int>(std::floor(t / 60.0f)) - hours * 60;
    // For t = 3725.5: 1 hour, 62 - 60 = 2 minutes, 3725 - 3720 = 5 seconds, so "01:02:05".
    const int seconds = static_cast<int>(std::floor(t) - std::floor(t / 60.0f) * 60.0f);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::string bestTimeText(int seconds) {
    return Velmora::Localization::GetString("bestTime") + " " + clockText(static_cast<float>(seconds));
}

}  // namespace ui
