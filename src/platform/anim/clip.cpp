#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/transform.h"

namespace platform {

namespace {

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
    const std::size_t i = segmentAt(keys, time);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return blend(a.value, b.value, f);
}

template <typename T, typename Convert>
bool readKeys(const nlohmann::json& data, const char* channel, std::vector<AnimationClip::Key<T>>& keys,
              Convert convert, std::string& error) {
    if (!data.contains(channel)) return true;
    const nlohmann::json& list = data[channel];
    if (!list.is_array()) {
        error = std::string("\"") + channel + "\" is not a list of keys";
        return false;
    }
    for (const nlohmann::json& key : list) {
        if (!key.is_array() || key.size() != 4 ||
            !std::all_of(key.begin(), key.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            error = std::string("a key of \"") + channel + "\" is not [time, x, y, z]";
            return false;
        }
        const float t = key[0].get<float>();
        if (!keys.empty() && t < keys.back().time) {
            error = std::string("the keys of \"") + channel + "\" are not in time order";
            return false;
        }
        keys.push_back({t, convert(glm::vec3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>()))});
    }
    return true;
}

}  // namespace

ClipPose AnimationClip::sample(float time) const {
    float t = time;
    if (duration > 0.0f) {
        t = loop ? std::fmod(std::max(time, 0.0f), duration) : std::clamp(time, 0.0f, duration);
        if (ease == Ease::InOut) {
            const float f = t / duration;
            t = duration * (f * f * (3.0f - 2.0f * f));
        }
    }
    return {sampleKeys(positionKeys, t), sampleKeys(rotationKeys, t), sampleKeys(scaleKeys, t)};
}

std::optional<AnimationClip> AnimationClip::fromJson(const nlohmann::json& data, std::string& error) {
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string()) {
        error = "a clip needs a \"name\"";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = data["name"].get<std::string>();
    clip.loop = data.value("loop", false);
    clip.ease = data.value("ease", std::string("linear")) == "inOut" ? Ease::InOut : Ease::Linear;
    const auto same = [](const glm::vec3& v) { return v; };
    const auto euler = [](const glm::vec3& v) { return quatFromEuler(v); };
    if (!readKeys(data, "position", clip.positionKeys, same, error) ||
        !readKeys(data, "rotation", clip.rotationKeys, euler, error) ||
        !readKeys(data, "scale", clip.scaleKeys, same, error)) {
        error = "clip \"" + clip.name + "\": " + error;
        return std::nullopt;
    }
    float last = 0.0f;
    for (const auto& k : clip.positionKeys) last = std::max(last, k.time);
    for (const auto& k : clip.rotationKeys) last = std::max(last, k.time);
    for (const auto& k : clip.scaleKeys) last = std::max(last, k.time);
    clip.duration = data.value("duration", last);
    return clip;
}

}  // namespace platform
