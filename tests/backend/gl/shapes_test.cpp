// [gl][shapes] The built-in shapes: the block has exactly the collider's size and every shape's
// triangles face outward in our left-handed world, so back-face culling keeps the right side.
#include <gtest/gtest.h>

#include "backend/gl/mesh_shapes.h"

namespace {

glm::vec3 minCorner(const gl::MeshData& m) {
    glm::vec3 lo(1e9f);
    for (const gl::Vertex& v : m.vertices) lo = glm::min(lo, v.position);
    return lo;
}

glm::vec3 maxCorner(const gl::MeshData& m) {
    glm::vec3 hi(-1e9f);
    for (const gl::Vertex& v : m.vertices) hi = glm::max(hi, v.position);
    return hi;
}

// Triangles whose cross product points along their vertices' normals, that is, that a viewer in
// front of them sees clockwise: they would be culled as back faces.
int backFacing(const gl::MeshData& m) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const gl::Vertex& a = m.vertices[m.indices[i]];
        const gl::Vertex& b = m.vertices[m.indices[i + 1]];
        const gl::Vertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(cross, a.normal + b.normal + c.normal) > 0.0f) ++count;
    }
    return count;
}

TEST(GlShapes, BlockHasTheCollidersSizeAndFacesOutward) {
    const gl::MeshData block = gl::makeRoundedBox(gl::blockSize, 0.035f, 3);
    const glm::vec3 lo = minCorner(block);
    const glm::vec3 hi = maxCorner(block);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], gl::blockSize[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-5f) << "axis " << axis;
    }
    EXPECT_EQ(backFacing(block), 0);
    for (const gl::Vertex& v : block.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST(GlShapes, QuadFrameAndSkyFaceTheirWay) {
    const gl::MeshData quad = gl::makeQuad();
    EXPECT_EQ(backFacing(quad), 0);
    EXPECT_EQ(quad.vertices[0].normal, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(maxCorner(quad) - minCorner(quad), glm::vec3(1.0f, 1.0f, 0.0f));

    // The frame lies on both big faces of a block, a little wider than the block.
    const gl::MeshData frame = gl::makeFrame();
    EXPECT_EQ(backFacing(frame), 0);
    EXPECT_GT(maxCorner(frame).y, gl::blockSize.y * 0.5f);
    EXPECT_LT(minCorner(frame).y, -gl::blockSize.y * 0.5f);
    EXPECT_GT(maxCorner(frame).x, gl::blockSize.x * 0.5f);
    EXPECT_GT(maxCorner(frame).z, gl::blockSize.z * 0.5f);

    const gl::MeshData sky = gl::makeSphere(8, 16);
    for (const gl::Vertex& v : sky.vertices) EXPECT_NEAR(glm::length(v.position), 1.0f, 1e-5f);
}

}  // namespace
