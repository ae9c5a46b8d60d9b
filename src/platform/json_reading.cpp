/*
 * Parses JSON text within a depth limit and reads typed values from it without throwing on bad
 * input. The readValue() overloads check kind and range before they write, so a refused value
 * leaves the output untouched. JsonFields looks up the fields of one object and keeps the first
 * failure as the error text; after that its lookups return null, so a caller can read every field
 * in turn and check ok() once at the end.
 */
#include "platform/json_reading.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/quoted.h"

namespace platform {

using nlohmann::json;

std::optional<json> parseJsonData(std::string_view text, std::string& error) {
    // nlohmann's parser keeps its own stack, but copying, comparing or walking a document
    // recurses: a level past the bound is dropped as it opens, and the flag refuses the whole.
    bool tooDeep = false;
    const json::parser_callback_t bound = [&tooDeep](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost level opens at depth 0, so a limit of 3 would accept three nested levels
        // and refuse the fourth.
        if (opens && depth >= maxJsonDepth) tooDeep = true;
        return !(opens && depth >= maxJsonDepth);
    };
    // The last argument turns exceptions off: a syntax error gives a discarded value instead.
    json document = json::parse(text.begin(), text.end(), bound, false);
    // Asked before the syntax check, so that text refused for its depth is reported as such.
    if (tooDeep) {
        error = "arrays and objects nest deeper than " + std::to_string(maxJsonDepth) + " levels";
        return std::nullopt;
    }
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return document;
}

bool readValue(const json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool readValue(const json& value, int& out) {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // Must come before the signed case, because is_number_integer() is true for unsigned values
    // too, and one above the 64-bit signed range would turn negative there.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(highest)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lowest || v > highest) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Written as a negated range test so that NaN fails as well. 3.0 is accepted as 3, while
        // 2.5 is refused.
        if (!(v >= lowest && v <= highest) || v != std::trunc(v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool readValue(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // Checked as a double before narrowing: 1e39 is a valid double but too large for a float. NaN
    // fails the comparison too.
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(v);
    return true;
}

bool readValue(const json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

const char* expectedKind(const bool&) { return "true or false"; }
const char* expectedKind(const int&) { return "a whole number that fits in 32 bits"; }
const char* expectedKind(const float&) { return "a number that fits in a float"; }
const char* expectedKind(const std::string&) { return "a string"; }

JsonFields::JsonFields(const json& object, std::string& error) : object_(object), error_(error) { error_.clear(); }

// Null has several meanings: the key is absent, the value is not an object, or an earlier field
// has failed.
const json* JsonFields::find(std::string_view key) const {
    if (!ok() || !object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// Null without a failure means the key is absent, so an optional list needs no special case; a
// value of another kind records an error.
const json* JsonFields::list(std::string_view key, const char* expected) {
    const json* value = find(key);
    if (!value || value->is_array()) return value;
    fail(key, std::string("must be ") + expected);
    return nullptr;
}

const json* JsonFields::object(std::string_view key, const char* expected) {
    const json* value = find(key);
    if (!value || value->is_object()) return value;
    fail(key, std::string("must be ") + expected);
    return nullptr;
}

// Later failures do not overwrite the first. The result is false in either case, so a caller can
// return it directly.
bool JsonFields::fail(std::string_view key, const std::string& what) {
    if (ok()) error_ = platform::quoted(nameOf(key)) + " " + what;
    return false;
}

// With path "a.b" and key "c" the error names "a.b.c".
std::string JsonFields::nameOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

}  // namespace platform
