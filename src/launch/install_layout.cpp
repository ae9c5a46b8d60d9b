/*
 * Works out paths for an installed game from the location of its executable.
 */
#include "launch/install_layout.h"

#include <filesystem>
#include <system_error>

namespace launch {

std::string assetsBesideExecutable(const std::string& executable) {
    // The first parent drops the file name and the second drops bin: /opt/game/bin/pyramids gives
    // /opt/game, then /opt/game/share/pyramids.
    const std::filesystem::path prefix = std::filesystem::path(executable).parent_path().parent_path();
    return (prefix / "share" / "pyramids").string();
}

std::string runningExecutable(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    self = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return error ? std::string() : self.string();
}

}  // namespace launch
