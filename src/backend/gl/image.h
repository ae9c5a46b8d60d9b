#pragma once
// Pictures decoded from PNG or JPEG bytes into RGBA rows, bottom row first as OpenGL wants them, and
// written back out for screenshots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ResourceLoader;
}

namespace gl {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, bottom row first
};

// The picture in a PNG or JPEG, or nothing when the bytes are neither.
std::optional<Image> decodeImage(const std::vector<std::uint8_t>& bytes);
// The packaged PNG at `path` (no extension), else the JPEG there, decoded; nothing, with `problem` set to "is missing" or
// "cannot be decoded", otherwise.
std::optional<Image> loadImageResource(platform::ResourceLoader& resources, const std::string& path,
                                       std::string& problem);
// Writes an RGBA picture stored bottom row first as an RGB PNG (top row first); false on failure.
bool writePng(const std::string& path, const Image& image);

}  // namespace gl
