/*
 * Once per frame, update brings one OpenAL source per sound in line with what the game asked for,
 * and clears the sound's playing flag once nothing is left to hear. A play request goes through
 * start, which takes the clip's buffer from bufferFor, or waits in the voice while late_ still
 * awaits the clip. Buffers are shared by the voices and outlive scenes, while a voice goes with
 * its scene or object. A null context_ means silence: update returns at once and the destructor
 * has nothing to release.
 */
#include "backend/gl/audio.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "backend/gl/ogg_vorbis.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene/scene.h"

namespace gl {

namespace {

// The default device. On the desktop, OpenAL and ALSA print a dozen lines of their own when a
// machine has no sound card; they go quiet while it looks, so that our one line says it all.
ALCdevice* openDefaultDevice() {
#ifdef __EMSCRIPTEN__
    return alcOpenDevice(nullptr);
#else
    // Text already buffered must reach the real stderr before the descriptor is swapped.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only when the copy in saved exists, since stderr could not be restored without it.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    // Pushes out what the library left in the buffer while it still goes to /dev/null.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
#endif
}

}  // namespace

Audio::Audio(platform::ResourceLoader& resources, platform::Log& log)
    : resources_(resources), log_(log), late_(resources) {
    device_ = openDefaultDevice();
    if (device_) context_ = alcCreateContext(device_, nullptr);
    // A failure at any of the three steps ends with both pointers null, so no half-open state
    // remains.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log_.write("no audio device; the game runs silently");
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }
}

Audio::~Audio() {
    if (!context_) return;
    // Sources go first, because OpenAL refuses to delete a buffer that a source still holds.
    dropVoices();
    for (auto& [clip, buffer] : buffers_) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void Audio::dropVoices() {
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    voices_.clear();
}

// A failure is cached as 0 too, so a bad clip is loaded and logged once, not at every request.
unsigned Audio::bufferFor(const std::string& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    // "click.ogg" is taken as it stands, while "click" gets the extension added.
    const bool named = clip.size() > 4 && clip.compare(clip.size() - 4, 4, ".ogg") == 0;
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = resources_.loadDecodable(clip, named ? "" : ".ogg", error);
    std::optional<PcmSound> sound = bytes ? decodeOggVorbis(*bytes, error) : std::nullopt;
    if (sound) {
        // OpenAL wants bytes, not samples: 1000 samples make 2000.
        const std::size_t size = sound->samples.size() * sizeof(std::int16_t);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound->samples.data(),
                     static_cast<ALsizei>(size), sound->sampleRate);
        bytes_ += size;
    } else {
        log_.write("sound " + clip + (named ? "" : ".ogg") + " " + error + "; it stays silent");
    }
    buffers_.emplace(clip, buffer);
    return buffer;
}

// The source must be stopped already, as a playing one rejects a new buffer; update stops it when
// the request comes in.
void Audio::start(Voice& voice, platform::SoundSource& sound) {
    const ALuint buffer = bufferFor(sound.clip);
    if (buffer) {
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(voice.source);
    } else {
        sound.playing = false;
    }
    voice.sounding = buffer != 0;
}

void Audio::update(platform::Scene& scene) {
    if (!context_) return;
    // Ids start over in a new scene: its sounds never inherit the old one's sources.
    if (&scene != scene_ || scene.frameCount() < sceneFrame_) dropVoices();
    scene_ = &scene;
    sceneFrame_ = scene.frameCount();
    for (auto& [id, voice] : voices_) voice.seen = false;

    scene.visit([&](platform::GameObject& o) {
        if (!o.sound) return true;
        platform::SoundSource& s = *o.sound;
        Voice& voice = voices_[o.id()];
        if (!voice.source) {
            alGenSources(1, &voice.source);
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
        voice.seen = true;
        // The initial gain of -1 lies outside the clamped range, so a new source is always given
        // its volume.
        if (const float gain = std::clamp(s.volume, 0.0f, 1.0f); gain != voice.gain) {
            alSourcef(voice.source, AL_GAIN, gain);
            voice.gain = gain;
        }
        if (s.loop != voice.looping) {
            alSourcei(voice.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            voice.looping = s.loop;
        }
        if (s.playRequests > 0) {
            // Several requests within one frame become a single restart.
            s.playRequests = 0;
            alSourceStop(voice.source);
            voice.sounding = false;
            voice.waiting = late_.awaited(s.clip);
            if (!voice.waiting) start(voice, s);
            return true;
        }
        // A stop before the clip arrived, or a scene gone, leaves it unplayed.
        if (voice.waiting) {
            voice.waiting = s.playing && late_.awaited(s.clip);
            if (!voice.waiting && s.playing) start(voice, s);
            return true;
        }
        // Only a source that was played can be playing: a silent one is not asked.
        if (!voice.sounding) return true;
        // If the query fails, the state stays stopped and the sound counts as ended.
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            voice.sounding = false;
            s.playing = false;
        } else if (!s.playing) {
            alSourceStop(voice.source);
            voice.sounding = false;
        }
        return true;
    });

    // Sounds of objects that were destroyed or hidden stop with them.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = voices_.erase(it);
    }
}

}  // namespace gl
