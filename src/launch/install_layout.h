#pragma once
// Where the installed desktop game finds its resources: in <prefix>/share/pyramids beside the
// <prefix>/bin that holds the executable, whatever the prefix. No path of the machine that built
// the game is baked in; the build tree mirrors the layout with a link (build/share/pyramids).
#include <string>

namespace launch {

// <prefix>/share/pyramids for the executable <prefix>/bin/pyramids.
std::string assetsBesideExecutable(const std::string& executable);

// The running executable's own path (/proc/self/exe, symbolic links resolved), else `argv0` made
// absolute against the working directory.
std::string runningExecutable(const char* argv0);

}  // namespace launch
