#pragma once
// A picture kept between frames: an offscreen framebuffer the size of the screen (its colour, and
// a depth to draw it with). The renderer draws into it what lies behind the interface, then copies
// its colour to the screen for as long as that part of the scene stays as it was, so a frame where
// only the interface moves (the clock's second, a counter, a dialog) costs one copy and the
// interface's own quads.
#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "backend/gl/gl_api.h"

namespace gl {

class StillPicture {
public:
    StillPicture() = default;
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // True when the picture holds what was drawn under that look.
    bool holds(std::uint64_t look) const { return look_ == look; }
    // Binds the picture's framebuffer for drawing, made or remade at `size`, and forgets what it
    // held; false, with the framebuffer `screen` bound, when the driver cannot make one.
    bool beginDrawing(glm::ivec2 size, GLuint screen);
    // Marks what was just drawn into it as the picture of `look`, and binds `screen` again.
    void keep(std::uint64_t look, GLuint screen);
    // Copies the picture's colour to the framebuffer `screen`, which stays bound.
    void copyTo(GLuint screen);
    // Drops what it holds (a new scene), keeping the framebuffer for the next picture.
    void forget() { look_.reset(); }
    // The bytes its colour and depth take.
    std::size_t bytes() const;

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
    std::optional<std::uint64_t> look_;
};

}  // namespace gl
