#pragma once
// Sound through OpenAL: one source per SoundSource of the active objects, started when the game
// raised playRequests, with its loop flag and volume; the clip's "playing" flag falls back to
// false when a one-shot ends. Clips are Ogg Vorbis files decoded once per path. Without an audio
// device the game runs silently after one log line. The browser build's OpenAL takes the same calls;
// a clip the page fetches late (late_assets.h) starts when it arrives, if it is still wanted then.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

#include <AL/alc.h>

#include "backend/gl/late_assets.h"

#include "platform/scene/object_id.h"

namespace platform {
class Log;
class ResourceLoader;
class Scene;
struct SoundSource;
}  // namespace platform

namespace gl {

class Audio {
public:
    // Opens the default device; without one, stays silent (logged once).
    Audio(platform::ResourceLoader& resources, platform::Log& log);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // True when sound can be heard.
    bool active() const { return context_ != nullptr; }
    // Starts, stops and updates the sources of the scene's sounds; call once per frame.
    void update(platform::Scene& scene);
    // The bytes of the decoded clips handed to OpenAL, which keeps them for the life of the game.
    std::size_t bytes() const { return bytes_; }

private:
    unsigned bufferFor(const std::string& clip);
    void dropVoices();

    platform::ResourceLoader& resources_;
    platform::Log& log_;
    LateAssets late_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    // A source and what was last handed to it: OpenAL is told only of changes, for in the page
    // each call is a Web Audio update, and a still screen should cost nothing.
    struct Voice {
        unsigned source = 0;
        bool seen = false;
        float gain = -1.0f;
        bool looping = false;
        bool sounding = false;  // played and not yet seen to end
        bool waiting = false;   // asked to play a late clip that has not arrived yet
    };
    // Starts the source on the clip from its beginning, or marks it silent when it cannot play.
    void start(Voice& voice, platform::SoundSource& sound);

    std::unordered_map<platform::ObjectId, Voice> voices_;
    std::map<std::string, unsigned> buffers_;  // 0 for a clip that cannot be played
    const platform::Scene* scene_ = nullptr;
    long sceneFrame_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace gl
