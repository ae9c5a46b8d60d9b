/*
 * Turns clip JSON into keyframe lists and samples them at a given time. fromJson() fills the three
 * channels through readKeys(), which refuses keys that go back in time, because the binary search
 * in segmentAt() relies on their order. sample() maps the time into the clip by wrapping or
 * clamping, eases it over the whole duration, and passes the result to sampleKeys() for each
 * channel. A channel without keys leaves its part of the pose empty.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/quoted.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {

// Among keys with equal times the last one wins: with times 0, 1, 1, 2 and time 1 the result is
// index 2. A time before the first key gives 0.
template <typename T>
std::size_t segmentAt(const std::vector<AnimationClip::Key<T>>& keys, float time) {
    // The last key whose time is not after `time`.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationClip::Key<T>& key) { return t < key.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin() - 1);
}

glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); }
glm::quat blend(const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); }

template <typename T>
std::optional<T> sampleKeys(const std::vector<AnimationClip::Key<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above take the times at or beyond the ends, which is what leaves a key at i
    // + 1.
    const std::size_t i = segmentAt(keys, time);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return blend(a.value, b.value, f);
}

// The keys of one channel, [time, x, y, z] each, in time order.
template <typename T, typename Convert>
void readKeys(JsonFields& fields, const char* channel, std::vector<AnimationClip::Key<T>>& keys, Convert convert) {
    const nlohmann::json* list = fields.list(channel, "a list of keys");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        glm::vec4 key(0.0f);
        if (!readValue((*list)[i], key)) {
            fields.fail(std::string(channel) + "[" + std::to_string(i) + "]",
                        "must be [time, x, y, z], numbers that fit in a float");
            return;
        }
        // Equal times pass, and make the value jump at that moment.
        if (!keys.empty() && key[0] < keys.back().time) {
            fields.fail(channel, "must list its keys in time order");
            return;
        }
        keys.push_back({key[0], convert(glm::vec3(key[1], key[2], key[3]))});
    }
}

}  // namespace

ClipPose AnimationClip::sample(float time) const {
    float t = time;
    // A clip without length keeps the time as given, since both fmod and the ease would divide by
    // zero.
    if (duration > 0.0f) {
        // With a duration of 2, time 5 becomes 1 in a looping clip and 2 otherwise. A looping clip
        // at exactly 2 is back at 0.
        t = loop ? std::fmod(std::max(time, 0.0f), duration) : std::clamp(time, 0.0f, duration);
        if (ease == Ease::InOut) {
            const float f = t / duration;
            // Slow at both ends, and unchanged at 0, one half and 1: f = 0.25 becomes 0.15625.
            t = duration * (f * f * (3.0f - 2.0f * f));
        }
    }
    return {sampleKeys(positionKeys, t), sampleKeys(rotationKeys, t), sampleKeys(scaleKeys, t)};
}

std::optional<AnimationClip> AnimationClip::fromJson(const nlohmann::json& data, std::string& error) {
    AnimationClip clip;
    JsonFields fields(data, error);
    const nlohmann::json* name = fields.find("name");
    if (!name || !readValue(*name, clip.name)) {
        error = "a clip needs a \"name\"";
        return std::nullopt;
    }
    std::string ease = "linear";
    fields.read("loop", clip.loop);
    if (fields.read("ease", ease) && ease != "linear" && ease != "inOut") {
        fields.fail("ease", "must be \"linear\" or \"inOut\"");
    }
    clip.ease = ease == "inOut" ? Ease::InOut : Ease::Linear;
    const auto same = [](const glm::vec3& v) { return v; };
    const auto euler = [](const glm::vec3& v) { return quatFromEuler(v); };
    // Once a field has failed, find() returns null, so the remaining channels are skipped and the
    // first error stands.
    readKeys(fields, "position", clip.positionKeys, same);
    readKeys(fields, "rotation", clip.rotationKeys, euler);
    readKeys(fields, "scale", clip.scaleKeys, same);
    // Without a duration the clip lasts until its last key.
    for (const auto& k : clip.positionKeys) clip.duration = std::max(clip.duration, k.time);
    for (const auto& k : clip.rotationKeys) clip.duration = std::max(clip.duration, k.time);
    for (const auto& k : clip.scaleKeys) clip.duration = std::max(clip.duration, k.time);
    // A given duration replaces the one found from the keys: with keys up to 3 and a duration of
    // 2, sampling stops at 2.
    if (fields.read("duration", clip.duration) && clip.duration < 0.0f) fields.fail("duration", "must not be negative");
    if (!fields.ok()) {
        error = "clip " + platform::quoted(clip.name) + ": " + error;
        return std::nullopt;
    }
    return clip;
}

}  // namespace platform
