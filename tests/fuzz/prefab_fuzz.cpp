// Scene and template files: the reader over the packaged resources (clips and the templates that
// objects instance come from there), and a file that reads populated into a scene, which sets the
// components' fields.
#include "launch/session.h"
#include "platform/app.h"
#include "platform/json_reading.h"
#include "platform/resources.h"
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
    platform::ResourceLoader& resources = gameApp().resources();
    std::optional<nlohmann::json> document = platform::parseJsonData(text, error);
    if (document && !resources.resolveInstances(*document, error)) document.reset();
    const auto prefab = document ? platform::Prefab::fromDocument(*document, resources, error) : nullptr;
    if (!prefab) {
        fuzzing::require("scene file", fuzzing::reasonGiven(error));
        return 0;
    }
    platform::Scene scene(gameApp(), "fuzz");
    prefab->populate(scene);
    return 0;
}
