// The statistics file: whatever file the store starts from, what it reads it writes and reads
// back the same, and after a change the file written reads back with that change.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue/level_statistics.h"
#include "platform/log.h"
#include "target.h"

namespace {

// A folder of this process's own, removed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "pyramids-statistics-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) fuzzing::require("statistics file", "no temporary folder: " + name);
        path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::string roundTrip(std::string_view text) {
    std::string error;
    const std::optional<levels::Statistics> read = levels::statisticsFromText(text, error);
    if (!read) return fuzzing::reasonGiven(error);
    const std::optional<levels::Statistics> again = levels::statisticsFromText(levels::statisticsToText(*read), error);
    return again && *again == *read ? "" : "what was read does not write and read back the same";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("statistics file", roundTrip(fuzzing::asText(data, size)));

    static const Folder folder;
    const std::string path = (folder.path / "statistics.json").string();
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    platform::Log log;
    log.silence();
    levels::LevelStatistics changed(folder.path.string(), log, platform::FileAccess::readWrite);
    changed.gameStarted(levels::BoardKind::SingleSided, "s1");
    const levels::LevelStatistics reread(folder.path.string(), log, platform::FileAccess::readOnly);
    fuzzing::require("statistics file", reread.all() == changed.all() ? "" : "the file written after a change does not read back");
    return 0;
}
