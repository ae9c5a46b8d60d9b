#pragma once
// Mipmaps made on the CPU and uploaded level by level. The software renderer builds them with a
// blit shader that it first compiles for each format, which cost the start half a second; a 2 x 2
// box filter here gives the same levels in a few milliseconds, in the browser as well.
#include <cstdint>
#include <vector>

#include "backend/gl/gl_api.h"

namespace gl {

// The next level of a picture of `channels` bytes a pixel: half the size (rounded down, at least
// 1), each pixel the mean of the 2 x 2 (at an odd edge, 1 x 2 or 2 x 1) pixels under it.
std::vector<std::uint8_t> halveImage(const std::uint8_t* pixels, int width, int height, int channels);

// Uploads the picture to the bound 2D texture as level 0 and, when `mipmapped`, every smaller level
// down to 1 x 1, and sets the filters to match. `format` is GL_RGBA (4 channels) or GL_RED (1).
void uploadTexture(const std::uint8_t* pixels, int width, int height, GLenum format, bool mipmapped);

}  // namespace gl
