#pragma once
// The renderer: draws a scene's objects through OpenGL ES 3.0 into the current framebuffer. It
// knows nothing of windows, so the desktop loop and a later browser loop drive the same code.
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/draw_list.h"
#include "backend/gl/gpu_mesh.h"
#include "backend/gl/owned_memory.h"
#include "backend/gl/shader.h"
#include "backend/gl/still_picture.h"
#include "backend/gl/text_renderer.h"
#include "backend/gl/texture_cache.h"

namespace platform {
class Log;
class ResourceLoader;
class Scene;
struct MeshRenderer;
}  // namespace platform

namespace gl {

class Renderer {
public:
    Renderer(platform::ResourceLoader& resources, platform::Log& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the programs and shapes on the current context; false (logged) when it cannot.
    bool init();
    // Draws the scene seen by its first active camera into a framebuffer of that size in pixels.
    // After the first frame of a new scene, the textures it did not draw are let go.
    void draw(const platform::Scene& scene, glm::ivec2 framebuffer);
    // Whether a still board may come from a picture kept of it (by default it may).
    void setKeepsPictures(bool keeps) { keepsPictures_ = keeps; }
    // Whether the picture is stale for the renderer's own reason, outside the scene's look: a font
    // fetched for the labels has arrived since the last draw (in the page only).
    bool wantsFrame() const { return text_.fontArrived(); }
    // GL draw calls made by the last draw(), for the statistics.
    int drawCalls() const { return drawCalls_; }
    // True when the last draw() took all but the camera's overlay from the picture kept of it.
    bool drewFromPicture() const { return fromPicture_; }
    // What the renderer holds: textures, the glyph atlas and its buffers (sounds are the audio's).
    OwnedMemory ownedMemory() const;

private:
    // The camera of a frame and its matrices, plain and through the zoom.
    struct View {
        const platform::GameObject& camera;
        glm::mat4 plain;
        glm::mat4 zoomed;
    };
    using Items = std::vector<DrawItem>::const_iterator;

    // Draws each program once in every state a frame draws it in, on a block and meshes that
    // vanish (a zero matrix), so that the driver has built their code before a board needs it.
    void warmUp();
    void drawScene(const platform::Scene& scene, glm::ivec2 framebuffer);
    // Clears the bound framebuffer to the camera's background (black without a camera).
    void clearTo(const DrawList& list);
    // Everything but the transparent items from `overlay` on, into the bound framebuffer.
    void drawRest(const DrawList& list, const View& view, Items overlay);
    // The transparent meshes and labels of that range, blended, not written to the depth, tested
    // against it unless they are the overlay, drawn over all the rest.
    void drawTransparent(const View& view, Items begin, Items end, bool depthTested);
    // The app's notice that progress is not saved, on a dark band across the top of the screen,
    // over whatever scene is shown.
    void drawSaveNotice(const platform::TextLabel& notice, glm::ivec2 framebuffer);
    void setLights(const DrawList& list);
    // Sets the uniforms the block and shadow programs share (the current program's).
    void setBlockCamera(ShaderProgram& program, const glm::mat4& viewProjection, const platform::GameObject& camera);
    // Fills the instance buffer with one entry per block, unless it already holds these.
    void uploadInstances(const std::vector<BlockInstance>& instances);
    void drawBlocks(const std::string& texture, const std::vector<BlockInstance>& instances);
    // The soft shadow of every block of the batches on what lies below it, blended, in one call
    // per atlas.
    void drawShadows(const std::map<std::string, std::vector<BlockInstance>>& batches, const glm::mat4& viewProjection,
                     const platform::GameObject& camera);
    // Draws a quad, frame or sky through the unlit program; the sky is pushed to the far plane.
    void drawMesh(const GpuMesh& mesh, const platform::MeshRenderer& look, const glm::mat4& mvp, bool atFarPlane = false);
    const GpuMesh* shape(const std::string& name);

    platform::Log& log_;
    TextureCache textures_;
    TextRenderer text_;
    ShaderProgram blockProgram_;
    ShaderProgram meshProgram_;
    ShaderProgram shadowProgram_;
    GpuMesh block_;
    GpuMesh shadow_;  // the shadow band, with the instance attributes on its vertex array
    GpuMesh quad_;
    GpuMesh frame_;
    GpuMesh sky_;
    GLuint instanceBuffer_ = 0;
    GLuint skySampler_ = 0;  // the sky's texture read without mipmaps
    const std::vector<BlockInstance>* uploaded_ = nullptr;  // what the instance buffer holds this frame
    std::size_t instanceBytes_ = 0;  // the instance buffer's largest upload
    std::map<std::string, bool> unknownShapes_;  // logged once each
    // The scene drawn last and its frame, to tell when a new one starts.
    const platform::Scene* scene_ = nullptr;
    long sceneFrame_ = 0;
    int drawCalls_ = 0;
    bool screenMultisampled_ = false;
    bool keepsPictures_ = true;
    StillPicture picture_;  // what lies behind the overlay, while it stays still
    std::optional<std::uint64_t> lastRestLook_;  // the look of the rest in the last frame
    bool fromPicture_ = false;
    long framesDrawn_ = 0;
};

}  // namespace gl
