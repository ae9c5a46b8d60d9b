#pragma once
// Saving what the renderer drew: the current framebuffer read back and written as a PNG.
#include <string>

#include <glm/glm.hpp>

#include "backend/gl/image.h"

namespace gl {

// The current framebuffer's pixels, bottom row first.
Image readFramebuffer(glm::ivec2 size);
// Reads the framebuffer and writes it to `path`; false when it cannot be written.
bool saveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace gl
