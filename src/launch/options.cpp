#include "launch/options.h"

#include "platform/text_format.h"

namespace launch {

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        std::optional<std::string> v;
        if (arg == "--single") {
            options.single = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--scene" || arg == "--level" || arg == "--lang" || arg == "--data-dir" ||
                   arg == "--assets" || arg == "--frames" || arg == "--screenshot") {
            if (!(v = value())) return std::nullopt;
            if (arg == "--scene") options.scene = *v;
            if (arg == "--level") options.level = *v;
            if (arg == "--lang") options.language = *v;
            if (arg == "--data-dir") options.dataDirectory = *v;
            if (arg == "--assets") options.assetsRoot = *v;
            if (arg == "--screenshot") options.screenshot = *v;
            if (arg == "--frames") {
                std::optional<int> n = platform::parseInt(*v);
                if (!n || *n < 0) {
                    error = "--frames needs a count, not \"" + *v + "\"";
                    return std::nullopt;
                }
                options.frames = *n;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

const char* usage() {
    return "usage: pyramids [--scene NAME] [--level LEVEL [--single]] [--lang LANGUAGE]\n"
           "                [--data-dir DIR] [--assets DIR] [--fullscreen]\n"
           "                [--headless --frames N] [--screenshot FILE.png --frames N] [--stats]\n";
}

}  // namespace launch
