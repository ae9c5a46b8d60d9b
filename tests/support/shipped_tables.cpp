/*
 * Takes each language's name from an .xml file name, German.xml giving "German", and sorts the
 * list because a directory is walked in no fixed order.
 */
#include "support/shipped_tables.h"

#include <algorithm>
#include <filesystem>

#include "support/test_app.h"

namespace testing_support {

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    for (const auto& file : std::filesystem::directory_iterator(assetsRoot() + "/Localization")) {
        if (file.path().extension() == ".xml") languages.push_back(file.path().stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

}  // namespace testing_support
