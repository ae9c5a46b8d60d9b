#pragma once
// Reading the game's JSON data (scenes, templates, clips, sprite sheets) without trusting it. A
// document is parsed without exceptions and refused when its arrays and objects nest deeper than
// maxJsonDepth, before anything walks or copies it; every value is checked for its kind and range
// before it is converted. A damaged file thus costs one message that names the field, never an
// exception, a stack overflow or a number cast out of its type's range.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace platform {

// How deep arrays and objects may nest in a data file; our deepest scene needs 16.
inline constexpr int maxJsonDepth = 64;

// The document in `text`; nothing, with `error` set, when it is not JSON or nests too deep.
std::optional<nlohmann::json> parseJsonData(std::string_view text, std::string& error);

// Each readValue converts `value` into `out` when it is of the kind and range of out's type, and
// otherwise returns false and leaves `out` as it was. expectedKind words that kind for a message
// after "must be".
bool readValue(const nlohmann::json& value, bool& out);
bool readValue(const nlohmann::json& value, int& out);    // a whole number (2 or 2.0) in int's range
bool readValue(const nlohmann::json& value, float& out);  // a number within float's range
bool readValue(const nlohmann::json& value, std::string& out);
const char* expectedKind(const bool&);
const char* expectedKind(const int&);
const char* expectedKind(const float&);
const char* expectedKind(const std::string&);

// A list of N numbers, each within float's range.
template <glm::length_t N>
bool readValue(const nlohmann::json& value, glm::vec<N, float, glm::defaultp>& out) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) return false;
    glm::vec<N, float, glm::defaultp> read(0.0f);
    for (glm::length_t i = 0; i < N; ++i) {
        if (!readValue(value[static_cast<std::size_t>(i)], read[i])) return false;
    }
    out = read;
    return true;
}
template <glm::length_t N>
std::string expectedKind(const glm::vec<N, float, glm::defaultp>&) {
    return "a list of " + std::to_string(N) + " numbers that fit in a float";
}

// A list whose every item reads as a T; one item of another kind refuses the whole list.
template <typename T>
bool readValue(const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> read(value.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!readValue(value[i], read[i])) return false;
    }
    out = std::move(read);
    return true;
}
template <typename T>
std::string expectedKind(const std::vector<T>&) {
    return "a list, each item " + std::string(expectedKind(T{}));
}

// The members of one JSON object, read by name. A member that is absent leaves its value as it
// was; the first member of the wrong kind or range writes `"path.key" must be ...` into the
// shared error text, and from then on every read fails, so a run of reads stops at that fault.
class JsonFields {
public:
    // Starts reading `object`, clearing `error`, which is the state shared with inner readers.
    JsonFields(const nlohmann::json& object, std::string& error);

    // True while no fault has been found.
    bool ok() const { return error_.empty(); }
    // Reads the member `key` into `out`; false on a fault (now or before).
    template <typename T>
    bool read(std::string_view key, T& out) {
        const nlohmann::json* value = find(key);
        if (!value) return ok();
        return readValue(*value, out) || fail(key, "must be " + std::string(expectedKind(out)));
    }
    // The member `key` when it is a list (an object); nullptr when it is absent, when an earlier
    // fault stopped the reading, or, recording a fault "must be `expected`", when it is not.
    const nlohmann::json* list(std::string_view key, const char* expected = "a list");
    const nlohmann::json* object(std::string_view key, const char* expected = "an object");
    // A reader for `value`, the member (or list element) `key` of this object.
    JsonFields inner(const nlohmann::json& value, std::string_view key) const { return {value, error_, nameOf(key)}; }
    // The member `key` of any kind; nullptr when it is absent or a fault stopped the reading.
    const nlohmann::json* find(std::string_view key) const;
    // Records the fault `"path.key" what` unless one was found before; always false.
    bool fail(std::string_view key, const std::string& what);

private:
    // `path` is how messages name this object ("mesh" makes "mesh.tile").
    JsonFields(const nlohmann::json& object, std::string& error, std::string path)
        : object_(object), error_(error), path_(std::move(path)) {}
    // How messages name the member `key`: the path, a dot, the key.
    std::string nameOf(std::string_view key) const;

    const nlohmann::json& object_;
    std::string& error_;
    std::string path_;
};

}  // namespace platform
