#pragma once
// The localisation tables the game ships, for the tests that go over every language.
#include <string>
#include <vector>

namespace testing_support {

// The language name of every table under assets/Localization, sorted ("ChineseSimplified", "Czech" ...).
std::vector<std::string> shippedLanguages();

// The Chinese, Japanese and Korean tables (tools/assets/fonts.py's CJK_TABLES). The packaged
// DejaVu cut leaves their characters to a CJK font of their own.
inline const std::vector<std::string> cjkLanguages = {"ChineseSimplified", "ChineseTraditional", "Japanese", "Korean"};

}  // namespace testing_support
