#include "backend/gl/still_picture.h"

namespace gl {

StillPicture::~StillPicture() { release(); }

void StillPicture::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool StillPicture::beginDrawing(glm::ivec2 size, GLuint screen) {
    look_.reset();
    if (size != size_ || !framebuffer_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        // The screen's depth precision, so that what wins the depth test is the same.
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        if (!complete) {
            release();
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void StillPicture::keep(std::uint64_t look, GLuint screen) {
    look_ = look;
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void StillPicture::copyTo(GLuint screen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
#ifdef __EMSCRIPTEN__
    // The browser clears a canvas it has shown at the next draw or clear, and a copy is neither:
    // without this the clear would come after the copy and wipe it.
    glClear(GL_COLOR_BUFFER_BIT);
#endif
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

std::size_t StillPicture::bytes() const { return static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 8; }

}  // namespace gl
