#pragma once
// The SHA-256 of each packaged picture and sound, recorded by the build
// (cmake/PackagedDigests.cmake), by its name under the assets folder ("sounds/click.ogg").
#include <optional>
#include <string_view>

namespace platform {

// The recorded digest of the packaged file `name`, as 64 hex digits; nothing for a file the
// build did not package.
std::optional<std::string_view> packagedDigest(std::string_view name);

}  // namespace platform
