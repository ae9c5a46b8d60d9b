#include "backend/gl/shaders.h"

#include <string>

namespace gl::shaders {

// Blocks: an ivory slab with a jade layer through the middle of its sides, the tile picture on
// both big faces (the -Y one mirrored in x so it reads upright once the pile turns over about Z),
// lit by up to four lights over an ambient floor. Light is worked out per vertex: the faces are
// flat, and the software renderer spends its time per pixel. Seen from almost straight above,
// layers would merge into one plane, so each block is sheared away from its face toward the
// bottom left of the screen (its sides show as a strip, as a tile's thickness does on a table)
// and each layer below the nearest one of its pile is a step darker.
namespace {

// What the block and shadow programs share: the per-instance inputs, the camera, and the shear
// that lays a block's depth, away from the face toward the eye, along the screen's lower left.
// The shear fades while the pile is turned edge-on, so the face that counts as near can change
// sides without a jump.
const char* const blockInstancePrelude = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProjection;
uniform vec3 uHalfSize;
uniform vec3 uEye;
uniform vec3 uViewUp;
uniform vec3 uViewRight;
uniform vec2 uShear;
// The side of the block toward the eye along its own y axis: +1 or -1.
float nearSide(out float toward) {
    vec3 up = normalize(mat3(iModel)[1]);
    toward = dot(up, normalize(uEye - iModel[3].xyz));
    return toward >= 0.0 ? 1.0 : -1.0;
}
// The world offset of a point at local height y; `depth` is how deep the point lies in the block
// (0 on the near face, 1 on the far one) and `toward` how squarely the block faces the eye.
vec3 blockShear(float y, out float depth, out float toward) {
    float side = nearSide(toward);
    float thickness = length(mat3(iModel)[1]) * 2.0 * uHalfSize.y;
    depth = (uHalfSize.y - y * side) / (2.0 * uHalfSize.y);
    return -(uViewRight * uShear.x + uViewUp * uShear.y) * depth * thickness * abs(toward);
}
)";

const std::string blockVertexText = std::string(blockInstancePrelude) + R"(
layout(location = 1) in vec3 aNormal;
layout(location = 8) in float iTile;
layout(location = 9) in float iLayer;
uniform vec2 uGrid;
uniform float uHasAtlas;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
out vec2 vInCell;
out float vFacing;
out float vHeight;
out vec3 vLight;
out vec3 vSpecular;
out vec4 vTint;
flat out vec2 vCellOrigin;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    float depth;
    float toward;
    world.xyz += blockShear(aPosition.y, depth, toward);
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec3 v = normalize(uEye - world.xyz);
    vec3 diffuse = vec3(0.0);
    vSpecular = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 l = -uLightDirection[i];
        float fall = 1.0;
        if (uLightPosition[i].w > 0.5) {
            vec3 d = uLightPosition[i].xyz - world.xyz;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float f = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            fall = f * f;
        }
        float lambert = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * lambert * fall;
        if (lambert > 0.0) vSpecular += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * 0.15 * fall;
    }
    // A face square to a light of intensity 1 shows its own colour.
    vLight = uAmbient + (vec3(1.0) - uAmbient) * diffuse;
    // A step darker per layer below the pile's nearest face, the sides darkening on the way down;
    // faded out while the pile is edge-on, where the nearest side changes.
    vLight *= 1.0 - min(0.16 * (iLayer + depth), 0.56) * abs(toward);

    float side = aNormal.y >= 0.0 ? 1.0 : -1.0;
    vInCell = vec2(0.5 + side * aPosition.x / (2.0 * uHalfSize.x), 0.5 + aPosition.z / (2.0 * uHalfSize.z));
    vFacing = aNormal.y;
    vHeight = aPosition.y / uHalfSize.y;
    int cell = int(iTile + 0.5) - 1;
    int columns = int(uGrid.x + 0.5);
    bool pictured = uHasAtlas > 0.5 && cell >= 0 && cell < columns * int(uGrid.y + 0.5);
    vCellOrigin = pictured ? vec2(float(cell % columns), float(cell / columns + 1)) : vec2(-1.0);
    vTint = iTint;
    gl_Position = uViewProjection * world;
}
)";

}  // namespace

const char* const blockVertex = blockVertexText.c_str();

const char* const blockFragment = R"(#version 300 es
precision highp float;
in vec2 vInCell;
in float vFacing;
in float vHeight;
in vec3 vLight;
in vec3 vSpecular;
in vec4 vTint;
flat in vec2 vCellOrigin;
uniform sampler2D uAtlas;
uniform vec2 uGrid;
out vec4 fragColor;

const vec3 ivory = vec3(0.95, 0.92, 0.84);
const vec3 jade = vec3(0.10, 0.47, 0.36);

void main() {
    bool face = abs(vFacing) > 0.7;
    vec3 albedo = (!face && abs(vHeight) < 0.3) ? jade : ivory;
    // Column from the left, row counted down from the top of the atlas.
    vec2 inCell = clamp(vInCell, 0.004, 0.996);
    vec2 uv = vec2(vCellOrigin.x + inCell.x, uGrid.y - vCellOrigin.y + inCell.y) / uGrid;
    // Sampled outside any branch so the mipmap level is right at the picture's edge.
    vec4 picture = texture(uAtlas, uv);
    if (face && vCellOrigin.x >= 0.0) albedo = mix(albedo, picture.rgb, picture.a);
    fragColor = vec4(albedo * vTint.rgb * vLight + vSpecular, vTint.a);
}
)";

// Block shadows: a band round a rectangle in the plane of a block's far face, a little larger than
// the face and pushed a little further along the shear, so it darkens the layer below (or the
// table) just beside the block's visible sides. The band's inner edge is the far face itself,
// which the block hides; its outer edge fades over uSpread in the world.
namespace {

const std::string shadowVertexText = std::string(blockInstancePrelude) + R"(
uniform float uSpread;
uniform float uShadowShift;
out vec2 vLocal;
flat out vec2 vExtent;
void main() {
    float toward;
    float side = nearSide(toward);
    float depth;
    vec3 farShear = blockShear(-side * uHalfSize.y, depth, toward);
    float scale = length(mat3(iModel)[0]);
    vec2 extent = uHalfSize.xz + vec2(uSpread / scale);
    vec2 corner = aPosition.xy * 2.0;
    // The far face as seen in the shadow's own plane: the shadow lies uShadowShift - 1 shears past it.
    vec3 beyond = farShear * (uShadowShift - 1.0);
    vec2 hidden = vec2(dot(beyond, normalize(mat3(iModel)[0])), dot(beyond, normalize(mat3(iModel)[2]))) / scale;
    vec2 at = aPosition.z > 0.5 ? clamp(corner * uHalfSize.xz - hidden, -extent, extent) : corner * extent;
    vec4 world = iModel * vec4(at.x, -side * uHalfSize.y, at.y, 1.0);
    world.xyz += farShear * uShadowShift;
    vLocal = at * scale;
    vExtent = extent * scale;
    gl_Position = uViewProjection * world;
}
)";

}  // namespace

const char* const shadowVertex = shadowVertexText.c_str();

const char* const shadowFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec2 vExtent;
uniform float uSpread;
uniform float uStrength;
out vec4 fragColor;
void main() {
    vec2 fade = clamp((vExtent - abs(vLocal)) / uSpread, 0.0, 1.0);
    float a = fade.x * fade.y;
    fragColor = vec4(0.0, 0.0, 0.0, uStrength * a * a);
}
)";

// Quads, frames and the sky: a tinted texture rectangle, unlit. The sky is the sphere of
// makeSphere, whose equirectangular uv has its own seam vertices so the lookup never jumps.
const char* const meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUvRect;
uniform float uAtFarPlane;
out vec2 vUv;
void main() {
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    gl_Position = uMvp * vec4(aPosition, 1.0);
    // The sky sits at the far plane, so it only shades the pixels nothing else covered.
    if (uAtFarPlane > 0.5) gl_Position.z = gl_Position.w;
}
)";

const char* const meshFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 color = uTint;
    if (uHasTexture > 0.5) color *= texture(uTexture, vUv);
    if (color.a < 0.004) discard;
    fragColor = color;
}
)";

// Text: glyph coverage from the one-channel atlas as alpha, over the mesh vertex stage (a label's
// two-component positions read as z = 0).
const char* const textFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uGlyphs;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float coverage = texture(uGlyphs, vUv).r;
    if (coverage < 0.004) discard;
    fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

}  // namespace gl::shaders
