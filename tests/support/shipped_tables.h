#pragma once
// The localisation tables the game ships, for the tests that go over every language.
#include <string>
#include <vector>

namespace testing_support {

// The language name of every table under assets/Localization, sorted ("ChineseSimplified", "Czech" ...).
std::vector<std::string> shippedLanguages();

}  // namespace testing_support
