#pragma once
// The built-in shapes as vertex lists, made once on the CPU: the block (a rounded slab of the
// block collider's size), the unit quad, the frame laid on a block's faces, and the sky sphere.
// Front faces wind counter-clockwise on screen in our left-handed world.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace gl {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

// The block's size: the box collider of every block template.
inline constexpr glm::vec3 blockSize{0.669f, 0.306f, 0.937f};
// Seen from almost straight above, a block is drawn sheared: its far face moves toward the
// screen's left and bottom by these parts of its thickness, so its sides show as a tile's do.
inline constexpr glm::vec2 blockShear{0.3f, 0.45f};
// A block's shadow lies in the plane of its far face, this many shears along, and fades out over
// `shadowSpread` past the face's edge.
inline constexpr float shadowShift = 2.0f;
inline constexpr float shadowSpread = 0.1f;
// How far the frame reaches past a block's face on each side.
inline constexpr float frameMargin = 0.05f;

// A box of `size` whose edges are rounded with `radius`, each bevel in `steps` facets.
MeshData makeRoundedBox(glm::vec3 size, float radius, int steps);
// The unit square in the XY plane, centred, facing -Z; uv (0, 0) at its lower left.
MeshData makeQuad();
// A rim quad lying just on the +Y face of a block and its twin on the -Y face; the -Y one is
// mirrored in x so that it reads upright once the block is turned over about Z.
MeshData makeFrame();
// A block shadow's band: the unit square's rim, outer corners at (±0.5, ±0.5, 0) and inner corners
// at the same (x, y) with z = 1, joined by four quads. The shadow program places the inner
// corners on the part the block itself hides, so only the visible band is rasterised.
MeshData makeShadowBand();
// The unit sphere, seen from inside or out (the sky draws it without culling), with
// equirectangular uv: u from 0 at -Z round through -X, +Z (0.5) and +X to 1, v from 0 at the
// bottom to 1 at the top, so that seen from inside the picture is not mirrored.
MeshData makeSphere(int rings, int segments);

}  // namespace gl
