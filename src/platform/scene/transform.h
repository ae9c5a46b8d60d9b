#pragma once
// Transforms of scene objects.
//
// Conventions, shared by every scene file and by the game code:
// - The world is left-handed: +X right, +Y up, +Z away from the viewer. A camera looks along its
//   local +Z with its local +Y up; a flat panel (dialog, label) shows its face toward local -Z.
// - Rotations are quaternions. Euler angles are in degrees and mean: rotate about Z, then about
//   X, then about Y (q = qY * qX * qZ). Reading Euler angles back gives x in [-90, 90] and y, z in
//   [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct Transform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // The matrix that maps local points to the parent's space.
    glm::mat4 matrix() const;
};

// The rotation given by Euler angles in degrees (Z, then X, then Y).
glm::quat quatFromEuler(const glm::vec3& degrees);
// The Euler angles in degrees of a rotation, in the same convention.
glm::vec3 eulerFromQuat(const glm::quat& rotation);

}  // namespace platform
