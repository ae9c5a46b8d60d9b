// The game scene's camera framing. The scene is laid out for one camera place; the pile, whatever
// its size, is framed by moving the camera (framedCameraPosition) once per game. So that the
// counters, the buttons, the blockers and the dialogs keep their size and place on screen, they
// hang under one frame object that maps the scene as laid out into the moved camera's view: a
// uniform scale about the eye, which changes nothing on screen, chosen so that they stay as much
// nearer the eye than the pile as before, then the camera's move.
#include <algorithm>
#include <array>

#include "catalogue/current_state.h"
#include "platform/app.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "play/board_framing.h"
#include "play/level_build.h"

namespace play {

namespace {

// What frames the board from above and below, by name in the scene.
constexpr std::array<const char*, 4> counterBacks{"freePairTextBack", "blockCountTextBack", "shuffleCountTextBack", "timeBack"};
constexpr float bandMargin = 0.015f;  // of the screen's height, above and below the pile
constexpr float sideMargin = 0.02f;   // of the screen's width, on each side

// The lowest and highest screen y of an object's mesh.
glm::vec2 screenSpan(const platform::GameObject& camera, const platform::GameObject& o, glm::vec2 screen) {
    glm::vec2 span(screen.y, 0.0f);
    const glm::mat4 world = o.worldMatrix();
    const glm::vec3 size = o.mesh ? o.mesh->size : glm::vec3(1.0f);
    for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 p = platform::worldToScreenPoint(camera, glm::vec3(world * glm::vec4(0.0f, y * size.y, 0.0f, 1.0f)), screen);
        span = {std::min(span.x, p.y), std::max(span.y, p.y)};
    }
    return span;
}

}  // namespace

void levelBuild::frameBoard() {
    platform::GameObject* camera = scene().get(myCamera);
    const platform::GameObject* container = scene().get(LevelContainer);
    if (!camera || !camera->camera || !container) return;
    const glm::vec2 screen = app().screenSize();

    // The pile as it stands and, for a double-sided one, as it stands turned over about the
    // container's axis, so that either side fits.
    std::vector<glm::vec3> pile;
    const glm::vec3 axis = container->position();
    const bool turns = !GameSettings::CurrentState::singleSided();
    for (const platform::GameObject* block : scene().findAllWithTag("block")) {
        if (!block->collider) continue;
        const glm::mat4 world = block->worldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const glm::vec3 p(world * glm::vec4(block->collider->center + block->collider->size * sign, 1.0f));
            pile.push_back(p);
            if (turns) pile.emplace_back(2.0f * axis.x - p.x, 2.0f * axis.y - p.y, p.z);
        }
    }
    if (pile.empty()) return;

    // The band between the counters and the button bar (and the swipe banner while it shows).
    float top = screen.y;
    float bottom = 0.0f;
    for (const char* name : counterBacks) {
        if (const platform::GameObject* back = scene().find(name)) top = std::min(top, screenSpan(*camera, *back, screen).x);
    }
    std::vector<const platform::GameObject*> below;
    if (const platform::GameObject* bar = scene().get(buttons)) {
        for (platform::ObjectId id : bar->children()) below.push_back(scene().get(id));
    }
    below.push_back(scene().get(Gestures));
    for (const platform::GameObject* o : below) {
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<const platform::GameObject*> pictures{o};
        for (platform::ObjectId id : o->children()) pictures.push_back(scene().get(id));
        for (const platform::GameObject* p : pictures) {
            if (p && p->mesh) bottom = std::max(bottom, screenSpan(*camera, *p, screen).y);
        }
    }
    const BoardViewport view{camera->rotation(), &*camera->camera, screen, bottom + bandMargin * screen.y,
                             top - bandMargin * screen.y, sideMargin * screen.x};
    if (view.bandTop <= view.bandBottom) return;

    const glm::vec3 from = camera->position();
    const glm::vec3 to = framedCameraPosition(pile, view);
    const glm::vec3 forward = camera->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 low = pile.front(), high = pile.front();
    for (const glm::vec3& p : pile) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    const float scale = glm::dot(centre - to, forward) / glm::dot(centre - from, forward);

    // Everything at the root that is not the camera, the board, a light or the sky is interface.
    std::vector<platform::GameObject*> interface{scene().get(transparentLock), scene().get(shuffleIcon), scene().get(Gestures)};
    scene().visit([&](platform::GameObject& o) {
        if (!o.parent() && &o != camera && &o != container && !o.light && !(o.mesh && o.mesh->mesh == "sky")) interface.push_back(&o);
        return true;
    });
    platform::GameObject& frame = scene().create("interfaceFrame");
    interfaceFrame = frame.id();
    for (platform::GameObject* o : interface) {
        if (o && !o->parent()) o->setParent(&frame, true);
    }
    frame.local.position = to - scale * from;
    frame.local.scale = glm::vec3(scale);
    camera->setPosition(to);
}

}  // namespace play
