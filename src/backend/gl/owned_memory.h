#pragma once
// What the game itself holds in memory for drawing and sound, counted where it is made: textures
// (with their mipmaps), the glyph atlas (its texture and the CPU copy glyphs are baked into),
// vertex and index buffers, and decoded sounds. --stats prints it beside the frame times; the
// rest of the process's memory is code, the C++ heap of the scenes, and the graphics driver.
#include <cstddef>
#include <string>

namespace gl {

struct OwnedMemory {
    std::size_t textures = 0;  // bytes
    std::size_t glyphs = 0;
    std::size_t buffers = 0;
    std::size_t sounds = 0;

    std::size_t total() const { return textures + glyphs + buffers + sounds; }
    // "owned memory 5.1 MiB (textures 3.4, glyph atlas 0.5, buffers 0.1, sounds 1.1)".
    std::string describe() const;
};

// The bytes of a texture of that size, with its mipmap chain down to 1 x 1 when it has one.
std::size_t textureBytes(int width, int height, int bytesPerPixel, bool mipmapped);

}  // namespace gl
