#pragma once
// The look of a scene: one number that changes whenever anything the renderer reads changes (the
// active objects, their place in the tree, transforms, meshes, labels, lights, cameras and the
// camera's zoom). Comparing it with the look of the last picture drawn tells a backend whether a
// frame would show anything new, without any component having to say that it moved.
#include <cstdint>

#include "platform/scene/object_id.h"

namespace platform {

class Scene;

// A 64-bit hash of what a frame of `scene` would show.
std::uint64_t lookOf(const Scene& scene);
// The same, leaving out `without` and everything under it (the look of what lies behind an
// overlay).
std::uint64_t lookOf(const Scene& scene, ObjectId without);

}  // namespace platform
