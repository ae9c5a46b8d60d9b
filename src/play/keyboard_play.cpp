/*
 * Turns one frame's key presses into either a request for the caller or a move of the keyboard
 * focus. Requests are returned without touching the board; arrows are handled here, by projecting
 * the free blocks to screen points and choosing among those. The focused block's id and its last
 * screen point carry over between frames, so a later arrow can go on from there after the block is
 * gone.
 */
#include "play/keyboard_play.h"

#include <cmath>

#include "board/block_name.h"
#include "board/current_level.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "play/block_marker.h"

namespace play {

namespace {

// The ring is added under this name and found by it again when the focus moves, so both uses must
// share it.
constexpr const char* ringName = "focus";

}  // namespace

std::optional<std::size_t> nearestInDirection(glm::vec2 from, glm::vec2 direction, std::span<const glm::vec2> candidates) {
    std::optional<std::size_t> best;
    float bestCost = 0.0f;
    // The direction turned a quarter; with a unit direction, both dot products below are in screen
    // units.
    const glm::vec2 acrossWay(-direction.y, direction.x);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const glm::vec2 step = candidates[i] - from;
        const float along = glm::dot(step, direction);
        const float across = std::abs(glm::dot(step, acrossWay));
        // The starting point itself has along 0 and drops out here, so the focused block may stay
        // among the candidates.
        if (along <= 0.0f || across > along) continue;
        // Going right from (0, 0), a point at (50, 0) costs 50 and one at (30, 20) costs 30 + 2 *
        // 20 = 70, so the first wins.
        const float cost = along + 2.0f * across;
        if (!best || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

void KeyboardPlay::load(platform::ResourceLoader& resources) { ring_ = resources.loadTemplate("blocks/focus"); }

KeyboardPlay::Act KeyboardPlay::follow(platform::Scene& scene, platform::ObjectId cameraId, const platform::Input& input,
                                       const board::currentLevel& level) {
    using platform::Key;
    // Dropped before the keys are read, so Enter cannot ask for a tap on a block that no longer
    // exists.
    if (!scene.get(focused_)) focused_ = {};
    if (input.keyPressed(Key::Enter) || input.keyPressed(Key::Space)) return focused_ ? Act::Tap : Act::None;
    if (input.keyPressed(Key::Tab) || input.keyPressed(Key::T)) return Act::Turn;
    if (input.keyPressed(Key::H)) return Act::Hint;
    if (input.keyPressed(Key::S)) return Act::Shuffle;

    glm::vec2 direction(0.0f);
    // Later lines overwrite earlier ones, so two arrows in one frame never make a diagonal.
    if (input.keyPressed(Key::Left)) direction = {-1.0f, 0.0f};
    if (input.keyPressed(Key::Right)) direction = {1.0f, 0.0f};
    if (input.keyPressed(Key::Up)) direction = {0.0f, 1.0f};
    if (input.keyPressed(Key::Down)) direction = {0.0f, -1.0f};
    const platform::GameObject* camera = scene.get(cameraId);
    if (direction == glm::vec2(0.0f) || !camera || !camera->camera) return Act::None;

    // The free blocks where they are drawn (their middle, at the top of the pile they stand in).
    const glm::vec2 screen = scene.app().screenSize();
    // Filled in step: at[i] is the screen point of free[i].
    std::vector<platform::ObjectId> free;
    std::vector<glm::vec2> at;
    for (platform::ObjectId id : level.blocksOnLevel) {
        const platform::GameObject* block = scene.get(id);
        if (!block || !block->collider) continue;
        const std::optional<board::BlockName> name = board::parseBlockName(block->name);
        if (!name || !level.checkRemovePossibility(name->x, name->y, name->z)) continue;
        free.push_back(id);
        at.emplace_back(platform::worldToScreenPoint(*camera, block->position(), screen));
    }
    if (free.empty()) return Act::None;
    const platform::GameObject* now = scene.get(focused_);
    const glm::vec2 from = now ? glm::vec2(platform::worldToScreenPoint(*camera, now->position(), screen)) : lastAt_.value_or(0.5f * screen);
    std::optional<std::size_t> next;
    if (now) {
        next = nearestInDirection(from, direction, at);
    } else {
        // The first arrow (or one after the focused block left) takes the free block nearest.
        float nearest = 0.0f;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const float d = glm::distance(at[i], from);
            if (!next || d < nearest) {
                next = i;
                nearest = d;
            }
        }
    }
    // With no block that way, the focus and its ring stay put.
    if (next) {
        focus(scene, free[*next], level.localSize);
        lastAt_ = at[*next];
    }
    return Act::None;
}

void KeyboardPlay::focus(platform::Scene& scene, platform::ObjectId blockId, float boardScale) {
    // The old ring goes before focused_ is overwritten, while its block can still be looked up.
    if (platform::GameObject* was = scene.get(focused_)) {
        if (platform::GameObject* ring = was->findChild(ringName)) scene.destroy(*ring);
    }
    focused_ = blockId;
    platform::GameObject* block = scene.get(blockId);
    if (block && ring_) addBlockMarker(scene, *block, *ring_, ringName, boardScale);
}

}  // namespace play
