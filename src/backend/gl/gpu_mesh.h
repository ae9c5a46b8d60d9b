#pragma once
// A shape on the GPU: one vertex array with its vertex and index buffers, attributes 0 position,
// 1 normal and 2 uv.
#include <cstddef>

#include "backend/gl/gl_api.h"
#include "backend/gl/mesh_shapes.h"

namespace gl {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the shape; its vertex array stays bound so the caller may add instance attributes.
    void upload(const MeshData& mesh);
    // Draws it once, or `instances` times from the instance attributes bound to its vertex array.
    void draw(GLsizei instances = 1) const;
    // The bytes of its vertex and index buffers.
    std::size_t bytes() const { return bytes_; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace gl
