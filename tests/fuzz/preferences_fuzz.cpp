// The preference file: whatever file the store starts from, the file it writes after a change
// reads back with that change.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "target.h"

namespace {

// A folder of this process's own, removed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "pyramids-preferences-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) fuzzing::require("preference file", "no temporary folder: " + name);
        path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string path = (folder.path / "preferences.json").string();
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    platform::Log log;
    log.silence();
    platform::PreferenceStore(path, log, platform::FileAccess::readWrite).setInt("fuzz", 7);
    const bool kept = platform::PreferenceStore(path, log, platform::FileAccess::readWrite).getInt("fuzz") == 7;
    fuzzing::require("preference file", kept ? "" : "the file written after a change does not read back");
    return 0;
}
