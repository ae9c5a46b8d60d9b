#pragma once
// Every sound of the game plays only while the player's "Sound" preference reads 1.
#include "platform/scene/object_id.h"

namespace platform {
class App;
class Scene;
}  // namespace platform

namespace play {

// Plays the sound source on `source` when sound is switched on; silent otherwise.
void playIfSoundOn(platform::Scene& scene, platform::ObjectId source);

}  // namespace play
