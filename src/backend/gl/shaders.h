#pragma once
// The GLSL ES 3.00 sources of the renderer's programs, the same text for desktop GLES 3 and WebGL2.
// Vertex inputs: 0 position, 1 normal, 2 uv; blocks add 3-6 model matrix, 7 tint, 8 tile, 9 layer.
namespace gl::shaders {

extern const char* const blockVertex;
extern const char* const blockFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const textFragment;

}  // namespace gl::shaders
