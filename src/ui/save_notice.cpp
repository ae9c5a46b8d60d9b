#include "ui/save_notice.h"

#include "platform/app.h"
#include "text/line_breaks.h"
#include "text/localization.h"

namespace ui {

namespace {

// The renderer sizes the notice so that a line this long fits across a phone held upright.
constexpr int noticeColumns = 34;

const char* keyOf(platform::SaveTrouble trouble) {
    switch (trouble) {
        case platform::SaveTrouble::elsewhere: return "saveElsewhere";
        case platform::SaveTrouble::refused: return "saveRefused";
        case platform::SaveTrouble::nowhere: return "saveNowhere";
        case platform::SaveTrouble::none: break;
    }
    return nullptr;
}

}  // namespace

std::string saveNoticeText(platform::SaveTrouble trouble) {
    const char* key = keyOf(trouble);
    return key ? text::breakLines(Velmora::Localization::GetString(key), noticeColumns) : std::string();
}

void wordSaveNotice(platform::App& app) { app.setSaveNoticeWording(saveNoticeText); }

}  // namespace ui
