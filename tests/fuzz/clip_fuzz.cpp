// Clip files: the reader, and sampling what it read at times before, inside and after the clip.
#include "platform/anim/clip.h"
#include "platform/json_reading.h"
#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<platform::AnimationClip> clip;
    if (const auto document = platform::parseJsonData(fuzzing::asText(data, size), error)) {
        clip = platform::AnimationClip::fromJson(*document, error);
    }
    if (!clip) {
        fuzzing::require("clip", fuzzing::reasonGiven(error));
        return 0;
    }
    for (const float time : {-1.0f, 0.0f, 0.5f * clip->duration, clip->duration, 2.0f * clip->duration + 1.0f}) {
        clip->sample(time);
    }
    return 0;
}
