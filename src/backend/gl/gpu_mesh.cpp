/*
 * Copies a shape into GPU buffers once and draws it from them by index. The vertex array records
 * the attribute layout and the index buffer, so drawing binds just that one object. A GL context
 * must be current for the upload, for drawing and for the destructor of an uploaded mesh.
 */
#include "backend/gl/gpu_mesh.h"

#include <cstddef>

namespace gl {

GpuMesh::~GpuMesh() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

// Call it once per object: the names made here overwrite those held, and the destructor frees only
// the current ones.
void GpuMesh::upload(const MeshData& mesh) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    // This binding is stored in the bound vertex array, so the array has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    bytes_ = mesh.vertices.size() * sizeof(Vertex) + mesh.indices.size() * sizeof(std::uint16_t);
}

void GpuMesh::draw(GLsizei instances) const {
    glBindVertexArray(vertexArray_);
    // A count of zero or less draws nothing. The null pointer is offset 0 in the index buffer.
    if (instances == 1) {
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    } else if (instances > 1) {
        glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, instances);
    }
}

}  // namespace gl
