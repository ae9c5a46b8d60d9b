// pyramids-autoplay: plays whole games headless the way a person would, through the screen only.
// For each pair it presses the hint button and taps the two spinning blocks where the camera
// shows them, turning the pile with a swipe when a block is free only on the far side; when no
// pair is left it presses the shuffle button.
//   pyramids-autoplay [--level LEVEL] [--single] [--games N] [--seed S]
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/headless/driver.h"
#include "board/block_name.h"
#include "launch/session.h"
#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "platform/text_format.h"
#include "play/level_build.h"
#include "play/show_pair.h"
#include "ui/scene_names.h"

namespace {

struct Options {
    std::string level = "d1";
    bool single = false;
    int games = 1;
    std::optional<int> seed;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--single") {
            o.single = true;
        } else if (arg == "--level" && hasValue) {
            o.level = argv[++i];
        } else if ((arg == "--games" || arg == "--seed") && hasValue) {
            std::optional<int> n = platform::parseInt(argv[++i]);
            if (!n || (arg == "--games" && *n < 1)) return std::nullopt;
            if (arg == "--games") o.games = *n;
            else o.seed = *n;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// One game from the first frame to its end, with a finger on the headless screen.
class Player {
public:
    explicit Player(platform::App& app) : app_(app), driver_(app) {}

    // Plays until the game is decided or `frameLimit` frames have passed; true when won.
    bool play(int frameLimit) {
        app_.startScene(ui::scenes::Game);
        driver_.frame();
        const long first = app_.scene().frameCount();
        while (!controller().gameWon() && !controller().gameLost() &&
               app_.scene().frameCount() - first < frameLimit) {
            if (label("freePairText") == "0") {
                tapNamed("shuffle_button");
                driver_.runFor(0.2f);
                continue;
            }
            tapNamed("help_button");
            waitWhileTurning();
            matchSpinningPair();
            driver_.frame();  // the counters refresh and the end of the game is decided
        }
        return controller().gameWon();
    }

    long frames() const { return app_.scene().frameCount(); }
    std::string clock() { return label("time"); }

private:
    play::levelBuild& controller() { return *app_.scene().find("Main Camera")->getComponent<play::levelBuild>(); }
    std::string label(const char* name) { return app_.scene().find(name)->text->text; }

    glm::vec2 screenPoint(const platform::GameObject& o) {
        const glm::vec3 p = platform::worldToScreenPoint(*app_.scene().firstCamera(), o.position(), app_.screenSize());
        return {p.x, p.y};
    }
    void tapNamed(const char* name) { driver_.tap(screenPoint(*app_.scene().find(name))); }

    void waitWhileTurning() {
        const platform::GameObject* container = app_.scene().find("LevelContainer");
        while (container->clips->isPlaying()) driver_.frame();
        driver_.runFor(0.55f);  // the hint's spin starts half a second after its turn
    }

    void swipe() {
        const glm::vec2 centre = app_.screenSize() * 0.5f;
        driver_.swipe(centre - glm::vec2(220.0f, 20.0f), centre + glm::vec2(220.0f, 20.0f));
        waitWhileTurning();
    }

    bool freeOnFacingSide(const platform::GameObject& block) {
        const std::optional<board::BlockName> n = board::parseBlockName(block.name);
        return n && controller().board().checkRemovePossibility(n->x, n->y, n->z);
    }

    void matchSpinningPair() {
        std::vector<platform::ObjectId> pair;
        for (platform::ObjectId id : controller().board().blocksOnLevel) {
            const platform::GameObject* block = app_.scene().get(id);
            if (block && block->getComponent<play::showPair>()) pair.push_back(id);
        }
        if (pair.size() != 2) return;
        for (platform::ObjectId id : pair) {
            platform::GameObject* block = app_.scene().get(id);
            if (!block) return;
            if (!freeOnFacingSide(*block)) swipe();
            driver_.tap(screenPoint(*block));
        }
    }

    platform::App& app_;
    headless::Driver driver_;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs("usage: pyramids-autoplay [--level LEVEL] [--single] [--games N] [--seed S]\n", stderr);
        return 2;
    }
    platform::AppConfig config;
    config.assetsRoot = PYRAMIDS_ASSETS_DIR;
    platform::App app(config);
    app.log().silence();  // the game's diagnostic lines would drown the results
    if (options->seed) app.random().seed(static_cast<unsigned>(*options->seed));
    launch::prepareGame(app);
    std::string error;
    if (!launch::chooseLevel(app, options->level, options->single, error)) {
        std::fprintf(stderr, "pyramids-autoplay: %s\n", error.c_str());
        return 2;
    }

    Player player(app);
    int won = 0;
    long totalFrames = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int game = 1; game <= options->games; ++game) {
        const bool win = player.play(60 * 60 * 30);
        won += win;
        totalFrames += player.frames();
        std::printf("game %d: %s, %ld frames, clock %s\n", game, win ? "won" : "lost", player.frames(),
                    player.clock().c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("win rate: %.3f\n", static_cast<double>(won) / options->games);
    std::printf("frames per second: %.0f (%ld frames in %.2f s)\n", totalFrames / seconds, totalFrames, seconds);
    return 0;
}
