/*
 * Builds each mipmap level on the CPU from the level above it and hands it to OpenGL. The upload
 * sends the caller's pixels as level 0, then feeds each halved picture back into the halving until
 * both sides are 1. It acts on whichever 2D texture is bound.
 */
#include "backend/gl/mipmaps.h"

#include <algorithm>

namespace gl {

std::vector<std::uint8_t> halveImage(const std::uint8_t* pixels, int width, int height, int channels) {
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    const auto c = static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * c);
    auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * c; };
    for (int y = 0; y < h; ++y) {
        // The clamp matters once a side is down to 1: row 1 becomes row 0 again, so a 4 x 1
        // picture averages two pixels, each counted twice.
        const int y0 = std::min(2 * y, height - 1);
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            std::uint8_t* dst = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * c];
            for (std::size_t k = 0; k < c; ++k) {
                const unsigned sum = at(x0, y0)[k] + at(x1, y0)[k] + at(x0, y1)[k] + at(x1, y1)[k];
                // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
                dst[k] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

void uploadTexture(const std::uint8_t* pixels, int width, int height, GLenum format, bool mipmapped) {
    const int channels = format == GL_RED ? 1 : 4;
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    // Rows are tightly packed; under GL's default alignment of 4, a one-channel row 5 wide would
    // be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    int level = 0;
    std::vector<std::uint8_t> smaller;
    for (int w = width, h = height; mipmapped && (w > 1 || h > 1);) {
        // Here w and h are still the source level's size; they are halved only afterwards.
        smaller = halveImage(level == 0 ? pixels : smaller.data(), w, h, channels);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, ++level, internal, w, h, 0, format, GL_UNSIGNED_BYTE, smaller.data());
    }
    // Ends the chain at the last level uploaded, 0 without mipmaps, so the texture counts as
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace gl
