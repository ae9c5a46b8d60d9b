/*
 * Copies the framebuffer's pixels into memory and passes them to the PNG writer.
 */
#include "backend/gl/screenshot.h"

#include "backend/gl/gl_api.h"

namespace gl {

Image readFramebuffer(glm::ivec2 size) {
    Image image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    // Rows are packed without padding, matching the buffer's width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool saveScreenshot(const std::string& path, glm::ivec2 size) { return writePng(path, readFramebuffer(size)); }

}  // namespace gl
