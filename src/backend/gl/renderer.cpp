// The renderer, in one pass over a draw list gathered from the scene before any GL call:
//   clear to the camera's background; the opaque blocks, one instanced call per atlas (model
//   matrix, tint and tile index per instance), so 144 tiles cost one draw call; the other opaque
//   meshes with depth; the sky sphere around the eye, at the far plane so it shades only what is
//   still uncovered; the blocks' soft shadows, one more instanced call per atlas; then the
//   transparent meshes and the labels, blended, depth-tested but not written, by order then
//   farthest first.
// The camera's overlay (the game's interface) is the tail of the blended pass and is drawn over
// the rest without its depth test. While the rest stays as it was, it is drawn once into a kept
// picture and copied to the screen each frame, and only the overlay is drawn over it: the same
// pixels, since nothing of the overlay looks at the rest's depth.
// From the second frame on, every program has been drawn once in each of those states (warmUp), so
// that the board that follows the splash does not wait for the driver to build them.
// The camera matrices are platform::viewMatrix/projectionMatrix, the very ones taps are cast
// through, so what is drawn under a finger is what a ray hits; what the camera's zoom covers (the
// board) is drawn through its clip matrix too, and picked through its inverse. Only blocks are
// lit (ambient floor plus up to four directional or point lights); quads, frames and text are
// interface and unlit.
// Textures come from a cache keyed by resource path; a missing one is logged once and the mesh
// draws in its tint alone. Nothing here touches the window, so the browser build reuses it as is.
#include "backend/gl/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backend/gl/mipmaps.h"
#include "backend/gl/shaders.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/scene/camera_math.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_look.h"

namespace gl {

namespace {

constexpr int maxLights = 4;
constexpr float blockRadius = 0.035f;   // the rounding of a block's edges
constexpr glm::vec2 tileGrid{8.0f, 5.0f};  // columns and rows of cells in the tile atlas
constexpr float ambientWithLights = 0.4f;
constexpr float shadowStrength = 0.6f;   // the darkest alpha of a block's shadow

// One instance as the block program reads it: attributes 3-6 model, 7 tint, 8 tile, 9 layer.
struct InstanceData {
    float model[16];
    float tint[4];
    float tile;
    float layer;
};

// Makes the bound vertex array read attributes 3-9 per instance from `buffer`.
void bindInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, tint)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, tile)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, layer)));
    glVertexAttribDivisor(9, 1);
}

// The opaque pass's state: written depth, tested less-or-equal, back faces culled, no blending.
void enterOpaquePass() {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace

Renderer::Renderer(platform::ResourceLoader& resources, platform::Log& log)
    : log_(log), textures_(resources, log), text_(resources, log) {}

Renderer::~Renderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skySampler_) glDeleteSamplers(1, &skySampler_);
}

bool Renderer::init() {
    if (!blockProgram_.build("block", shaders::blockVertex, shaders::blockFragment, log_) ||
        !shadowProgram_.build("shadow", shaders::shadowVertex, shaders::shadowFragment, log_) ||
        !meshProgram_.build("mesh", shaders::meshVertex, shaders::meshFragment, log_) || !text_.init()) {
        return false;
    }
    quad_.upload(makeQuad());
    frame_.upload(makeFrame());
    sky_.upload(makeSphere(24, 48));
    // A multisampled screen smooths edges a single-sampled picture would not: it is drawn whole.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    screenMultisampled_ = samples > 0;
    glGenBuffers(1, &instanceBuffer_);
    block_.upload(makeRoundedBox(blockSize, blockRadius, 1));
    bindInstanceAttributes(instanceBuffer_);
    shadow_.upload(makeQuad());
    bindInstanceAttributes(instanceBuffer_);
    glBindVertexArray(0);
    // The sky is always magnified (its whole picture spans the full turn, the screen some 50 degrees
    // of it), so a mipmap filter would pick the base level anyway: without one, the picture is the
    // same and a software renderer skips working out a level of detail for each pixel.
    glGenSamplers(1, &skySampler_);
    glSamplerParameteri(skySampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(skySampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(skySampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(skySampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

OwnedMemory Renderer::ownedMemory() const {
    OwnedMemory memory;
    memory.textures = textures_.bytes() + picture_.bytes();
    memory.glyphs = text_.bytes();
    memory.buffers = block_.bytes() + quad_.bytes() + frame_.bytes() + sky_.bytes() + instanceBytes_;
    return memory;
}

const GpuMesh* Renderer::shape(const std::string& name) {
    if (name == "quad") return &quad_;
    if (name == "frame") return &frame_;
    if (!unknownShapes_[name]) {
        unknownShapes_[name] = true;
        log_.write("no built-in shape \"" + name + "\"; objects with it are not drawn");
    }
    return nullptr;
}

void Renderer::setLights(const DrawList& list) {
    glm::vec4 positions[maxLights]{};
    glm::vec3 directions[maxLights]{};
    glm::vec3 colors[maxLights]{};
    float ranges[maxLights]{};
    int count = 0;
    for (const LightData& l : list.lights) {
        if (count == maxLights) break;
        positions[count] = glm::vec4(l.position, l.point ? 1.0f : 0.0f);
        directions[count] = glm::normalize(l.direction);
        colors[count] = l.color;
        ranges[count] = l.range;
        ++count;
    }
    const glm::vec3 ambient(count > 0 ? ambientWithLights : 1.0f);
    glUniform1i(blockProgram_.uniform("uLightCount"), count);
    glUniform4fv(blockProgram_.uniform("uLightPosition"), maxLights, glm::value_ptr(positions[0]));
    glUniform3fv(blockProgram_.uniform("uLightDirection"), maxLights, glm::value_ptr(directions[0]));
    glUniform3fv(blockProgram_.uniform("uLightColor"), maxLights, glm::value_ptr(colors[0]));
    glUniform1fv(blockProgram_.uniform("uLightRange"), maxLights, ranges);
    glUniform3fv(blockProgram_.uniform("uAmbient"), 1, glm::value_ptr(ambient));
}

void Renderer::setBlockCamera(ShaderProgram& program, const glm::mat4& viewProjection, const platform::GameObject& camera) {
    const glm::vec3 eye = camera.position();
    const glm::vec3 up = camera.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = camera.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 half = blockSize * 0.5f;
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uHalfSize"), 1, glm::value_ptr(half));
    glUniform3fv(program.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program.uniform("uViewUp"), 1, glm::value_ptr(up));
    glUniform3fv(program.uniform("uViewRight"), 1, glm::value_ptr(right));
    glUniform2fv(program.uniform("uShear"), 1, glm::value_ptr(blockShear));
}

void Renderer::uploadInstances(const std::vector<BlockInstance>& instances) {
    if (&instances == uploaded_) return;  // the shadows of the batch just drawn
    uploaded_ = &instances;
    std::vector<InstanceData> data(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        std::memcpy(data[i].model, glm::value_ptr(instances[i].model), sizeof data[i].model);
        std::memcpy(data[i].tint, glm::value_ptr(instances[i].tint), sizeof data[i].tint);
        data[i].tile = instances[i].tile;
        data[i].layer = instances[i].layer;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = data.size() * sizeof(InstanceData);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), GL_STREAM_DRAW);
    instanceBytes_ = std::max(instanceBytes_, bytes);
}

void Renderer::drawBlocks(const std::string& texturePath, const std::vector<BlockInstance>& instances) {
    const Texture* atlas = textures_.get(texturePath);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas ? atlas->id : 0);
    glUniform1f(blockProgram_.uniform("uHasAtlas"), atlas ? 1.0f : 0.0f);
    uploadInstances(instances);
    block_.draw(static_cast<GLsizei>(instances.size()));
    ++drawCalls_;
}

void Renderer::drawShadows(const std::map<std::string, std::vector<BlockInstance>>& batches,
                           const glm::mat4& viewProjection, const platform::GameObject& camera) {
    if (batches.empty()) return;
    shadowProgram_.use();
    setBlockCamera(shadowProgram_, viewProjection, camera);
    glUniform1f(shadowProgram_.uniform("uSpread"), shadowSpread);
    glUniform1f(shadowProgram_.uniform("uShadowShift"), shadowShift);
    glUniform1f(shadowProgram_.uniform("uStrength"), shadowStrength);
    // The shadow lies in the plane of the face beneath: pulled forward so it wins the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    // From the last batch back, so the one still in the instance buffer goes first.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        uploadInstances(it->second);
        shadow_.draw(static_cast<GLsizei>(it->second.size()));
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawMesh(const GpuMesh& mesh, const platform::MeshRenderer& look, const glm::mat4& mvp, bool atFarPlane) {
    const Texture* texture = textures_.get(look.texture, atFarPlane ? Minified::Never : Minified::Yes);
    glm::vec4 uvRect = look.uvRect;
    if (!look.sprite.empty()) uvRect = textures_.spriteRect(look.texture, look.sprite).value_or(uvRect);
    meshProgram_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : 0);
    glUniform1i(meshProgram_.uniform("uTexture"), 0);
    glUniform1f(meshProgram_.uniform("uHasTexture"), texture ? 1.0f : 0.0f);
    glUniform4fv(meshProgram_.uniform("uTint"), 1, glm::value_ptr(look.tint));
    glUniform4fv(meshProgram_.uniform("uUvRect"), 1, glm::value_ptr(uvRect));
    glUniformMatrix4fv(meshProgram_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform1f(meshProgram_.uniform("uAtFarPlane"), atFarPlane ? 1.0f : 0.0f);
    mesh.draw();
    ++drawCalls_;
}

void Renderer::warmUp() {
    // A small white picture, mipmapped like the atlases and, like them, not a power of two wide.
    const std::vector<std::uint8_t> white(3 * 3 * 4, 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadTexture(white.data(), 3, 3, GL_RGBA, true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const InstanceData vanishing{};  // a zero model matrix
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vanishing, &vanishing, GL_STREAM_DRAW);
    uploaded_ = nullptr;
    const glm::mat4 none(0.0f);
    const auto drawMeshes = [&](const GpuMesh& mesh) {
        meshProgram_.use();
        glUniformMatrix4fv(meshProgram_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(none));
        mesh.draw();
    };

    // In the order and states of drawScene: opaque blocks and meshes, the sky, then blended.
    enterOpaquePass();
    blockProgram_.use();
    block_.draw(1);
    glDisable(GL_CULL_FACE);
    drawMeshes(quad_);
    glDepthMask(GL_FALSE);
    glBindSampler(0, skySampler_);
    drawMeshes(sky_);
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shadowProgram_.use();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    shadow_.draw(1);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawMeshes(quad_);
    blockProgram_.use();
    glEnable(GL_CULL_FACE);
    block_.draw(1);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDeleteTextures(1, &texture);
}

void Renderer::draw(const platform::Scene& scene, glm::ivec2 framebuffer) {
    // Scenes change skies and screens: keep only what the new one draws in its first frame.
    const bool newScene = &scene != scene_ || scene.frameCount() < sceneFrame_;
    scene_ = &scene;
    sceneFrame_ = scene.frameCount();
    if (newScene) textures_.markUndrawn();
    // A new scene, or a font or late picture come that the kept picture lacks: draw what lies
    // behind again.
    const bool pictureArrived = textures_.takeArrived();
    if (newScene || text_.fontArrived() || pictureArrived) {
        picture_.forget();
        lastRestLook_.reset();
    }
    // The first picture (the splash, or a board opened directly) is on the screen by now: the
    // programs are built for the frames to come while it stands.
    if (++framesDrawn_ == 2) warmUp();
    text_.useLanguage(scene.app().textLanguage());
    drawScene(scene, framebuffer);
    drawSaveNotice(scene.app().saveNotice(), framebuffer);
    if (newScene) textures_.dropUndrawn();
}

void Renderer::drawSaveNotice(const platform::TextLabel& notice, glm::ivec2 framebuffer) {
    if (notice.text.empty() || framebuffer.x <= 0 || framebuffer.y <= 0) return;
    const glm::vec2 screen(framebuffer);
    const int lines = 1 + static_cast<int>(std::count(notice.text.begin(), notice.text.end(), '\n'));
    platform::TextLabel label = notice;
    // The wording keeps lines to some 34 characters; this keeps such a line inside a narrow screen.
    label.size = std::min(0.024f * screen.y, screen.x / 21.0f);
    label.color = glm::vec4(1.0f, 0.93f, 0.75f, 1.0f);
    label.align = "center";
    // Screen pixels, y up, in front of everything the scene drew.
    const glm::mat4 pixels = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    const float bandHeight = label.size * (static_cast<float>(lines) + 0.8f);
    const float bandCentre = screen.y - 0.5f * bandHeight;
    platform::MeshRenderer band;
    band.tint = glm::vec4(0.0f, 0.0f, 0.0f, 0.72f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawMesh(quad_, band, pixels * glm::scale(glm::translate(glm::mat4(1.0f), {0.5f * screen.x, bandCentre, 0.0f}),
                                              {screen.x, bandHeight, 1.0f}));
    text_.prepare(label);
    // A label's lines are laid out about its origin.
    text_.draw(label, glm::translate(glm::mat4(1.0f), {0.5f * screen.x, bandCentre, 0.0f}), pixels);
    ++drawCalls_;
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void Renderer::drawScene(const platform::Scene& scene, glm::ivec2 framebuffer) {
    drawCalls_ = 0;
    uploaded_ = nullptr;
    fromPicture_ = false;
    const DrawList list = collectDrawList(scene);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    if (!list.camera || framebuffer.x <= 0 || framebuffer.y <= 0) {
        clearTo(list);
        return;
    }
    const platform::GameObject& camera = *list.camera;
    const glm::vec2 screen(framebuffer);
    const glm::mat4 viewProjection = platform::projectionMatrix(camera, screen) * platform::viewMatrix(camera);
    // What the camera's zoom covers goes through it after the projection (platform::ViewZoom).
    const View view{camera, viewProjection, camera.camera->zoom.clipMatrix() * viewProjection};

    // The overlay is the tail of the transparent list; what comes before it may be a kept picture.
    // A picture is made only on the second frame running with the same rest, so while the pile
    // moves every frame is drawn straight to the screen as before.
    const auto overlay = list.overlayOnTop
                             ? std::find_if(list.transparent.begin(), list.transparent.end(), [](const DrawItem& i) { return i.overlay; })
                             : list.transparent.end();
    std::optional<std::uint64_t> restLook;
    if (list.overlayOnTop && keepsPictures_ && !screenMultisampled_) {
        restLook = platform::lookOf(scene, camera.camera->overlay) ^
                   (static_cast<std::uint64_t>(framebuffer.x) << 32 | static_cast<std::uint32_t>(framebuffer.y)) ^
                   std::hash<std::string>{}(scene.app().textLanguage()) * 0x9e3779b97f4a7c15ull;
    }
    const bool restWasStill = restLook && restLook == lastRestLook_;
    lastRestLook_ = restLook;
    GLint target = 0;  // the window's framebuffer, or the one the caller bound to draw into
    if (restLook) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (restLook && !picture_.holds(*restLook) && restWasStill && picture_.beginDrawing(framebuffer, target)) {
        drawRest(list, view, overlay);
        picture_.keep(*restLook, target);
    }
    if (restLook && picture_.holds(*restLook)) {
        fromPicture_ = true;
        ++drawCalls_;
        picture_.copyTo(target);
    } else {
        drawRest(list, view, overlay);
    }
    drawTransparent(view, overlay, list.transparent.end(), false);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::clearTo(const DrawList& list) {
    glDepthMask(GL_TRUE);
    const glm::vec4 background = list.camera ? list.camera->camera->background : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::drawRest(const DrawList& list, const View& view, Items overlay) {
    clearTo(list);
    const platform::GameObject& camera = view.camera;
    const auto through = [&](const DrawItem& item) -> const glm::mat4& { return item.zoomed ? view.zoomed : view.plain; };
    const glm::vec3 eye = camera.position();

    enterOpaquePass();
    blockProgram_.use();
    setBlockCamera(blockProgram_, view.plain, camera);
    glUniform1i(blockProgram_.uniform("uAtlas"), 0);
    glUniform2fv(blockProgram_.uniform("uGrid"), 1, glm::value_ptr(tileGrid));
    setLights(list);
    for (const auto& [texture, instances] : list.blocks) drawBlocks(texture, instances);
    if (!list.zoomedBlocks.empty()) {
        setBlockCamera(blockProgram_, view.zoomed, camera);
        for (const auto& [texture, instances] : list.zoomedBlocks) drawBlocks(texture, instances);
    }
    glDisable(GL_CULL_FACE);
    for (const DrawItem& item : list.opaque) {
        if (const GpuMesh* mesh = shape(item.object->mesh->mesh)) drawMesh(*mesh, *item.object->mesh, through(item) * item.world);
    }

    // The sky sphere follows the eye and keeps only the sky object's turn; drawn at the far plane
    // after the opaque things, it fills just what they left uncovered.
    glDepthMask(GL_FALSE);
    const float skyRadius = 0.5f * (camera.camera->nearPlane + camera.camera->farPlane);
    glBindSampler(0, skySampler_);
    for (const DrawItem& sky : list.skies) {
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(sky.object->rotation());
        drawMesh(sky_, *sky.object->mesh, view.plain * glm::scale(model, glm::vec3(skyRadius)), true);
    }
    glBindSampler(0, 0);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The zoomed batches were drawn last, so theirs go first while one is still uploaded.
    drawShadows(list.zoomedBlocks, view.zoomed, camera);
    drawShadows(list.blocks, view.plain, camera);
    drawTransparent(view, list.transparent.begin(), overlay, true);
}

void Renderer::drawTransparent(const View& view, Items begin, Items end, bool depthTested) {
    const auto through = [&](const DrawItem& item) -> const glm::mat4& { return item.zoomed ? view.zoomed : view.plain; };
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto item = begin; item != end; ++item) {
        if (item->kind == DrawItem::Kind::Text) text_.prepare(*item->object->text);
    }
    for (auto it = begin; it != end; ++it) {
        const DrawItem& item = *it;
        if (item.kind == DrawItem::Kind::Text) {
            text_.draw(*item.object->text, item.world, through(item));
            ++drawCalls_;
        } else if (item.object->mesh->mesh == "block") {
            blockProgram_.use();
            glEnable(GL_CULL_FACE);
            const platform::MeshRenderer& m = *item.object->mesh;
            setBlockCamera(blockProgram_, through(item), view.camera);
            drawBlocks(m.texture, {{item.world, m.tint, static_cast<float>(m.tile), 0.0f}});
            uploaded_ = nullptr;  // that batch was a temporary: its address may come again
            glDisable(GL_CULL_FACE);
        } else if (const GpuMesh* mesh = shape(item.object->mesh->mesh)) {
            // A frame has a face for each side of the pile, and only the one toward the eye is meant
            // to show: culling the other spares its fragments (it only peeked out round the block).
            if (mesh == &frame_) glEnable(GL_CULL_FACE);
            drawMesh(*mesh, *item.object->mesh, through(item) * item.world);
            glDisable(GL_CULL_FACE);
        }
    }
}

}  // namespace gl
