/*
 * Formats the memory counters as one line of text and works out a texture's size by summing its
 * levels.
 */
#include "backend/gl/owned_memory.h"

#include <algorithm>
#include <cstdio>

namespace gl {

std::string OwnedMemory::describe() const {
    auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    char line[160];
    std::snprintf(line, sizeof line, "owned memory %.1f MiB (textures %.1f, glyph atlas %.1f, buffers %.1f, sounds %.1f)",
                  mib(total()), mib(textures), mib(glyphs), mib(buffers), mib(sounds));
    return line;
}

std::size_t textureBytes(int width, int height, int bytesPerPixel, bool mipmapped) {
    std::size_t bytes = 0;
    // A mipmapped 4 x 2 texture counts 8 + 2 + 1 = 11 pixels; a side of zero or less gives 0
    // bytes.
    for (int w = std::max(width, 0), h = std::max(height, 0); w > 0 && h > 0; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
        bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(bytesPerPixel);
        // Sides never drop below 1, so the loop must stop here.
        if (!mipmapped || (w == 1 && h == 1)) break;
    }
    return bytes;
}

}  // namespace gl
