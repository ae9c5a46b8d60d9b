// Scene and template files: the reader over the packaged resources (clips named by the file come
// from there), and a file that reads populated into a scene, which sets the components' fields.
#include "launch/session.h"
#include "platform/app.h"
#include "platform/scene/prefab.h"
#include "target.h"

namespace {

platform::AppConfig packagedAssets() {
    platform::AppConfig config;
    config.assetsRoot = PYRAMIDS_SOURCE_DIR "/assets";
    return config;
}

platform::App& gameApp() {
    static platform::App app(packagedAssets());
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gameApp().log().silence();
    launch::prepareGame(gameApp());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string text(fuzzing::asText(data, size));
    const auto prefab = platform::Prefab::fromJson(text, gameApp().resources(), error);
    if (!prefab) {
        fuzzing::require("scene file", fuzzing::reasonGiven(error));
        return 0;
    }
    platform::Scene scene(gameApp(), "fuzz");
    prefab->populate(scene);
    return 0;
}
