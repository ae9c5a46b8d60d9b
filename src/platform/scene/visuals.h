#pragma once
// What a scene object shows: a mesh with a material, a text label, a light. Plain data that the
// scene files set and the renderer reads; the headless backend ignores it.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/view_zoom.h"

namespace platform {

struct MeshRenderer {
    std::string mesh;                    // a built-in shape: "block", "quad", "sky", ...
    std::string texture;                 // resource path of the texture, empty for none
    // The part of the texture shown (x, y, w, h), in texture units from its lower left corner.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // A named sprite of the texture's atlas description (texture + ".json"); when set it replaces
    // uvRect.
    std::string sprite;
    glm::vec4 tint{1.0f};
    int tile = -1;                       // for "block": the atlas cell of the face; -1 blank
    int order = 0;                       // draw order among transparent objects
    bool transparent = false;
    // The mesh's own scale inside its object, which the object's children do not inherit: how a
    // panel or a button gets its width and height without stretching the labels on it.
    glm::vec3 size{1.0f};
};

struct TextLabel {
    std::string text;
    float size = 0.5f;        // glyph height in scene units
    glm::vec4 color{1.0f};
    std::string align = "center";  // "left", "center" or "right"
};

struct Light {
    std::string type = "directional";  // "directional" or "point"
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

struct Camera {
    float fieldOfView = 60.0f;  // vertical, in degrees, at the design aspect or wider
    // Width / height the scene was laid out for. On a narrower screen the vertical field of view
    // grows so that the same width stays in view; 0 keeps the vertical field of view always.
    float designAspect = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    // A zoom of one part of what the camera shows (the game's board); set by code, not by scenes.
    ViewZoom zoom;
    // The root of what is drawn over the rest of the picture (the game's interface); set by code.
    // While nothing outside it changes, a renderer may keep the rest as a picture and draw only
    // this over it. None keeps every frame whole.
    ObjectId overlay;
};

struct SoundSource {
    std::string clip;       // resource path of the sound
    bool loop = false;
    float volume = 1.0f;
    int playRequests = 0;   // raised by play(); the audio backend consumes it
    int playCount = 0;      // how often play() was called, for tests
    bool playing = false;

    // Starts the sound from its beginning.
    void play() { ++playRequests; ++playCount; playing = true; }
    // Stops it.
    void stop() { playing = false; }
};

}  // namespace platform
