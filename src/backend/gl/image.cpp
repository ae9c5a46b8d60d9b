/*
 * Converts between encoded picture bytes and RGBA rows held bottom row first. decodeImage flips
 * the rows on load and writePng flips them back, so a decoded picture written out again stands
 * upright. loadImageResource runs the resource lookup before decodeImage and returns nothing when
 * either step fails.
 */
#include "backend/gl/image.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/resources.h"

namespace gl {

std::optional<Image> decodeImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    // stb keeps this flag as global state, so it is set again before each decode.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for 4 channels whatever the file holds, which is why the copy below
    // counts 4 bytes a pixel and ignores `channels`.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image{width, height, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> loadImageResource(platform::ResourceLoader& resources, const std::string& path,
                                       std::string& problem) {
    std::optional<std::vector<std::uint8_t>> bytes = resources.loadDecodable(path, ".png", problem);
    if (!bytes) return std::nullopt;
    std::optional<Image> image = decodeImage(*bytes);
    if (!image) problem = "cannot be decoded";
    return image;
}

bool writePng(const std::string& path, const Image& image) {
    const auto w = static_cast<std::size_t>(image.width);
    const auto h = static_cast<std::size_t>(image.height);
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) return false;
    // Top row first, alpha dropped: a screenshot is what the player saw, not the blend's leftovers.
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With h = 3, output row 0 reads stored row 2 and output row 2 reads stored row 0.
        const std::uint8_t* src = &image.rgba[(h - 1 - y) * w * 4];
        std::uint8_t* dst = &rgb[y * w * 3];
        for (std::size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace gl
