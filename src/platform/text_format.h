#pragma once
// Numbers as text, the same with every standard library: integers parsed the way level files
// and counters write them, floats written in their shortest round-trip form ("0.3065").
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A decimal integer with an optional sign and white space around it; nothing when the text is
// not one or does not fit in 32 bits.
std::optional<int> parseInt(std::string_view text);
// The shortest decimal text that reads back as the same float.
std::string formatFloat(float value);

}  // namespace platform
