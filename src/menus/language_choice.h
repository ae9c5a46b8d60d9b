#pragma once
// The main menu's language list: every packaged table by its own name ("Deutsch", "日本語"), in
// the order of those names, two columns of buttons cloned from `entry` into the dialog under the
// header "languageTitle", rows closing up so that twenty tables fit a small phone and a long name
// drawn smaller to fit its button. A
// press on one keeps that language as the player's choice and starts the menu again in it; the
// back button ("messageNoButton") and Escape close the list through the main menu.
#include <string>
#include <utility>
#include <vector>

#include "menus/menu_dialogs.h"

namespace menus {

class languageChoice : public MenuDialog {
public:
    platform::ObjectId headerText;
    platform::TemplateRef entry;  // a button with a label child "languageEntryText"
    float top = 2.2f;             // the first row's centre, in the dialog's units
    float bottom = -1.85f;        // the lowest a last row's centre may go
    float rowStep = 0.56f;        // between rows, when they fit
    float columnOffset = 0.79f;   // each column's centre from the middle
    int entryColumns = 14;        // the longest name drawn at the label's size; longer ones shrink to fit

    void fields(platform::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // --- read by tests ---
    // The language of each entry, in the order shown (down the left column, then the right).
    std::vector<std::string> languages() const;

private:
    std::vector<std::pair<platform::ObjectId, std::string>> entries_;
};

}  // namespace menus
