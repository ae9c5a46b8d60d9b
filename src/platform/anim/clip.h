#pragma once
// An animation clip: immutable keyframes of an object's local position, rotation and scale,
// sampled by a pure function of time. Keys are linear in position and scale and spherical in
// rotation; an optional ease shapes the whole clip's time.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

namespace platform {

struct ClipPose {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
};

class AnimationClip {
public:
    template <typename T>
    struct Key {
        float time;
        T value;
    };
    enum class Ease { Linear, InOut };

    std::string name;
    float duration = 0.0f;
    bool loop = false;
    Ease ease = Ease::Linear;
    std::vector<Key<glm::vec3>> positionKeys;
    std::vector<Key<glm::quat>> rotationKeys;
    std::vector<Key<glm::vec3>> scaleKeys;

    // The pose at `time` seconds (wrapped for looping clips, held at the ends otherwise).
    ClipPose sample(float time) const;

    // Reads a clip from its JSON form: {"name", "duration", "loop", "ease" ("linear" or "inOut"),
    // "position": [[t, x, y, z], ...], "rotation": [[t, ex, ey, ez], ...] (Euler degrees),
    // "scale": [...]}. Nothing when the data is malformed or a field is of the wrong kind or out of
    // range; `error` names the clip and the field.
    static std::optional<AnimationClip> fromJson(const nlohmann::json& data, std::string& error);
};

}  // namespace platform
