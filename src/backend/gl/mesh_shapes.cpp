#include "backend/gl/mesh_shapes.h"

#include <cmath>

namespace gl {

namespace {

constexpr float pi = 3.14159265358979f;

// Adds the quad of vertices a-b-c-d (in order round its edge) as two triangles that face along
// `facing`. In a left-handed world a face seen counter-clockwise has its cross product pointing
// away from the viewer, that is against the outward normal.
void addQuad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, glm::vec3 facing) {
    const std::vector<Vertex>& v = mesh.vertices;
    const glm::vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const bool flip = glm::dot(cross, facing) > 0.0f;
    const std::uint16_t order[6] = {a, b, c, a, c, d};
    const std::uint16_t flipped[6] = {a, c, b, a, d, c};
    for (std::uint16_t i : flip ? flipped : order) mesh.indices.push_back(i);
}

// Adds four new corners as one quad.
void addQuad(MeshData& mesh, const Vertex (&corners)[4], glm::vec3 facing) {
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    for (const Vertex& v : corners) mesh.vertices.push_back(v);
    addQuad(mesh, base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            static_cast<std::uint16_t>(base + 3), facing);
}

// The grid coordinates along one axis of a face: the flat middle as one span and each bevel in
// `steps` facets of equal angle.
std::vector<float> bevelStops(float half, float radius, int steps) {
    std::vector<float> stops;
    for (int k = steps; k >= 0; --k) stops.push_back(-(half - radius) - radius * std::tan(k * pi / 4.0f / steps));
    for (int k = 0; k <= steps; ++k) stops.push_back(half - radius + radius * std::tan(k * pi / 4.0f / steps));
    return stops;
}

}  // namespace

MeshData makeRoundedBox(glm::vec3 size, float radius, int steps) {
    MeshData mesh;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 inner = half - glm::vec3(radius);
    // Each face: the axis it faces along and its sign.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            const std::vector<float> us = bevelStops(half[ua], radius, steps);
            const std::vector<float> vs = bevelStops(half[va], radius, steps);
            glm::vec3 faceNormal(0.0f);
            faceNormal[axis] = sign;
            // The face's grid of vertices, shared by its quads.
            const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
            for (float u : us) {
                for (float v : vs) {
                    glm::vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    p[ua] = u;
                    p[va] = v;
                    // Pull the point of the sharp box onto the rounded one.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    const glm::vec3 normal = glm::normalize(p - core);
                    mesh.vertices.push_back({core + normal * radius, normal, glm::vec2(0.0f)});
                }
            }
            auto at = [&](std::size_t i, std::size_t j) { return static_cast<std::uint16_t>(base + i * vs.size() + j); };
            for (std::size_t i = 0; i + 1 < us.size(); ++i) {
                for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
                    addQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), faceNormal);
                }
            }
        }
    }
    return mesh;
}

MeshData makeQuad() {
    MeshData mesh;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    addQuad(mesh, {{{-0.5f, -0.5f, 0.0f}, n, {0.0f, 0.0f}},
                   {{0.5f, -0.5f, 0.0f}, n, {1.0f, 0.0f}},
                   {{0.5f, 0.5f, 0.0f}, n, {1.0f, 1.0f}},
                   {{-0.5f, 0.5f, 0.0f}, n, {0.0f, 1.0f}}},
            n);
    return mesh;
}

MeshData makeFrame() {
    MeshData mesh;
    const float x = blockSize.x * 0.5f + frameMargin;
    const float z = blockSize.z * 0.5f + frameMargin;
    // Just off the faces so the rim never fights the tile picture for depth.
    const float y = blockSize.y * 0.5f + 0.004f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    addQuad(mesh, {{{-x, y, -z}, up, {0.0f, 0.0f}},
                   {{x, y, -z}, up, {1.0f, 0.0f}},
                   {{x, y, z}, up, {1.0f, 1.0f}},
                   {{-x, y, z}, up, {0.0f, 1.0f}}},
            up);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    addQuad(mesh, {{{-x, -y, -z}, down, {1.0f, 0.0f}},
                   {{x, -y, -z}, down, {0.0f, 0.0f}},
                   {{x, -y, z}, down, {0.0f, 1.0f}},
                   {{-x, -y, z}, down, {1.0f, 1.0f}}},
            down);
    return mesh;
}

MeshData makeShadowBand() {
    MeshData mesh;
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const glm::vec3 facing(0.0f, 0.0f, -1.0f);
    for (float inner : {0.0f, 1.0f}) {
        for (glm::vec2 c : corners) mesh.vertices.push_back({{c.x, c.y, inner}, facing, c + glm::vec2(0.5f)});
    }
    for (std::uint16_t i = 0; i < 4; ++i) {
        const auto next = static_cast<std::uint16_t>((i + 1) % 4);
        for (std::uint16_t v : {i, next, static_cast<std::uint16_t>(next + 4), i, static_cast<std::uint16_t>(next + 4),
                                static_cast<std::uint16_t>(i + 4)}) {
            mesh.indices.push_back(v);
        }
    }
    return mesh;
}

MeshData makeSphere(int rings, int segments) {
    MeshData mesh;
    for (int r = 0; r <= rings; ++r) {
        const float lat = pi * (static_cast<float>(r) / rings - 0.5f);
        for (int s = 0; s <= segments; ++s) {
            // Longitude 0 (+Z) sits in the middle of the picture, as on an equirectangular map.
            const float lon = 2.0f * pi * (static_cast<float>(s) / segments - 0.5f);
            const glm::vec3 p(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
            mesh.vertices.push_back({p, p, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}});
        }
    }
    const auto row = static_cast<std::uint16_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint16_t>(r * row + s);
            const auto b = static_cast<std::uint16_t>(a + row);
            for (std::uint16_t i : {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                                    static_cast<std::uint16_t>(b + 1)}) {
                mesh.indices.push_back(i);
            }
        }
    }
    return mesh;
}

}  // namespace gl
