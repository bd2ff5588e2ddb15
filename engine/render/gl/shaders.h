/*
 * Holds pairs of vertex and fragment sources that the driver compiles and links at run time, so a
 * misspelt uniform or varying shows up only then. Instanced shapes arrive with a model matrix
 * split into four columns, are placed in the world by it and then projected by uViewProjection.
 * Text skips the model step because its vertices are already placed, and the sky builds its
 * triangle from gl_VertexID alone. For meshes, per-instance colour, emission and surface settings
 * pass unchanged through the vertex stage and steer one shared fragment shader.
 */
#pragma once
// GLSL ES 3.00 sources of the programs (lit meshes, blob shadows, sun shadows, sky, text). Attribute
// locations are fixed in the sources so that one vertex layout serves every program. The mesh fragment
// shader comes in two variants: with CUTOUT defined (see kCutoutDefine) it may discard pixels; without,
// it never does, so the depth test can run before it.
namespace engine::gl::shaders {

// The sources spell these numbers out as literals instead of using the constants, so a location
// changed here must change in each layout qualifier too.
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;  // text: uv
// An attribute holds at most four floats, so column i of the matrix is bound at kModel + i, and 3
// to 5 are taken.
inline constexpr int kModel = 2;   // four columns: 2..5
inline constexpr int kColor = 6;
// The rgb part is added after lighting. Alpha blends the lit colour back to the plain base: 0 is
// fully lit, 1 ignores light and rim, and from 0.5 up haze is skipped as well.
inline constexpr int kEmission = 7;
// x picks the pattern, rounded to an integer: 1 ground, 2 wall, 3 water, 4 rounded panel, anything
// else plain. y is the rim light's strength, z above 0.5 lets the surface thin out before the
// focus, and w is the panel's corner radius in world units. z and the rounding only take effect in
// the CUTOUT variant.
inline constexpr int kSurface = 8;
// Shares index 2 with kModel, which works because text has no model matrix; a vertex array set up
// for meshes therefore can't feed the text program.
inline constexpr int kTextColor = 2;

// The cofactor keeps normals perpendicular under uneven scaling: with scale (2, 1, 1) it is
// diag(1, 2, 2), so a slope's normal (1, 1, 0) becomes (1, 2, 0), leaning away from the stretched
// axis. vLocal stays in unscaled mesh space and vScale carries the column lengths, so the fragment
// stage can multiply them to measure in world units; its edge and corner maths expects a mesh
// spanning -0.5 to 0.5.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aSurface;
uniform mat4 uViewProjection;
// What an instance carries is the same over all its pixels: flat, so nothing of it is interpolated
// (a software rasteriser pays for each interpolated component at every pixel).
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;
out vec3 vWorld;
out vec3 vLocal;
flat out vec3 vScale;
flat out vec4 vSurface;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // Cofactor matrix: the inverse-transpose up to scale, and defined for a model scaled to zero.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  // Normalised here, in highp: the cofactor grows with the scale squared (a 40 × 40 floor gives
  // 1600) and its length would overflow a mediump fragment's range.
  vec3 n = cofactor * aNormal;
  float len = length(n);
  vNormal = len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0);
  vColor = aColor;
  vEmission = aEmission;
  vSurface = aSurface;
  vLocal = aPosition;
  vScale = vec3(length(m[0]), length(m[1]), length(m[2]));
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

/// Put after the first line of kMeshFragment for the variant that may discard pixels.
inline constexpr const char* kCutoutDefine = "#define CUTOUT 1\n";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec3 vWorld;
in vec3 vLocal;
flat in vec3 vScale;
flat in vec4 vSurface;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundBounce;
uniform vec3 uCameraPosition;
uniform vec4 uFocus;
uniform float uTime;
uniform vec3 uHazeColor;
uniform vec2 uHazeRange;  // start, end; end <= start: no haze
out vec4 fragColor;

// Ordered 4x4 dither threshold of this pixel, 0..1.
float Dither() {
  ivec2 p = ivec2(gl_FragCoord.xy) & 3;
  int i = (p.x ^ p.y) * 4 + p.y;
  int b = ((i & 1) << 3) | ((i & 2) << 1) | ((i & 4) >> 1) | ((i & 8) >> 3);
  return (float(b) + 0.5) / 16.0;
}

// A sine's shape (a smoothed triangle wave, within 2 % of it) for a few multiplies: a software
// rasteriser, like a weak phone's GPU, pays a polynomial for each true sine, at every pixel of the
// floor and the water that cover most of the screen.
float Sine(float a) {
  float t = abs(fract(a * 0.15915494 - 0.25) - 0.5) * 2.0;
  return t * t * (6.0 - 4.0 * t) - 1.0;
}

vec3 GroundColour(vec3 base) {
  vec2 p = vWorld.xz;
  vec2 cell = floor(p * 0.5);
  float tile = mod(cell.x + cell.y, 2.0) * 0.035 - 0.0175;
  float patches = 0.5 + 0.25 * Sine(p.x * 0.23 + 1.7 * Sine(p.y * 0.11)) + 0.25 * Sine(p.y * 0.19 + 1.3 * Sine(p.x * 0.13));
  vec3 c = base * (1.0 + tile) * mix(0.9, 1.1, patches);
  float dry = smoothstep(0.72, 0.92, 0.5 + 0.5 * Sine(p.x * 0.07 + 2.0 * Sine(p.y * 0.05)));
  c = mix(c, c * vec3(1.08, 1.06, 0.86), dry);
  // A faint seam between tiles.
  vec2 seam = abs(fract(p * 0.5) - 0.5);
  c *= 1.0 - 0.06 * (1.0 - smoothstep(0.46, 0.5, max(seam.x, seam.y)));
  return c;
}

vec3 WallColour(vec3 base, vec3 n) {
  vec3 c = base;
  if (n.y > 0.7) c *= 1.25;  // the top catches the sky
  // Distance to the nearest edge of this face, in units: the middle one of the three axes' margins.
  vec3 e = (0.5 - abs(vLocal)) * vScale;
  float lo = min(e.x, min(e.y, e.z)), hi = max(e.x, max(e.y, e.z));
  float edge = e.x + e.y + e.z - lo - hi;
  c *= 1.0 + 0.22 * (1.0 - smoothstep(0.04, 0.16, edge));
  c *= mix(0.72, 1.0, clamp(vWorld.y * 0.8, 0.0, 1.0));  // darker where it meets the ground
  return c;
}

vec3 WaterColour(vec3 base) {
  vec2 p = vWorld.xz;
  float w = Sine(p.x * 0.9 + uTime * 1.3) * Sine(p.y * 0.7 - uTime * 1.1) +
            0.5 * Sine((p.x + p.y) * 1.7 + uTime * 2.1);
  vec3 c = base * (0.92 + 0.08 * w);
  float glint = smoothstep(0.75, 0.98, Sine(p.x * 2.3 + uTime * 1.7) * Sine(p.y * 2.9 - uTime * 1.3));
  return c + vec3(0.35, 0.4, 0.45) * glint * 0.5;
}

void main() {
  int surface = int(vSurface.x + 0.5);
#ifdef CUTOUT
  // See-through surfaces thin out (dithered) inside a column round the ray from the camera to the focus.
  if (vSurface.z > 0.5 && uFocus.w > 0.5) {
    vec3 toFocus = uFocus.xyz - uCameraPosition;
    float reach = length(toFocus);
    vec3 d = toFocus / max(reach, 1e-4);
    vec3 toHere = vWorld - uCameraPosition;
    float along = dot(toHere, d);
    float across = length(toHere - d * along);
    float thin = (1.0 - smoothstep(1.1, 1.7, across)) * (1.0 - smoothstep(reach - 1.6, reach - 0.9, along));
    if (thin * 0.8 > Dither()) discard;
  }
#endif
  vec3 base = vColor.rgb;
  float len = length(vNormal);
  vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  float alpha = vColor.a;
  if (surface == 1) base = GroundColour(base);
  else if (surface == 2) base = WallColour(base, n);
  else if (surface == 3) base = WaterColour(base);
  else if (surface == 4) {
    // Rounded corners in XY, then a lit top edge and a shaded bottom edge for depth.
    vec2 halfSize = vScale.xy * 0.5;
    float r = min(vSurface.w, min(halfSize.x, halfSize.y));
    vec2 q = abs(vLocal.xy) * vScale.xy - (halfSize - r);
    float outside = length(max(q, 0.0)) - r;
#ifdef CUTOUT
    if (outside > 0.0) discard;
#endif
    float y = vLocal.y * vScale.y;
    base *= 1.0 + 0.16 * smoothstep(halfSize.y - 0.14, halfSize.y - 0.02, y) - 0.14 * smoothstep(-halfSize.y + 0.16, -halfSize.y + 0.02, y);
    base = mix(base, base * 1.25 + 0.05, smoothstep(-0.06, -0.02, outside));  // a thin light rim
  }
  // Soft sun: light wraps a little past the terminator; the sky fills from above, the ground from below.
  float diffuse = max((dot(n, -uLightDirection) + 0.25) / 1.25, 0.0);
  vec3 ambient = mix(uGroundBounce, uAmbient, n.y * 0.5 + 0.5);
  vec3 lit = base * (ambient + uLightColor * diffuse);
  if (vSurface.y > 0.0) {
    vec3 view = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 2.5) * vSurface.y;
    lit += (base * 0.6 + vec3(0.35)) * rim;
  }
  vec3 rgb = mix(lit, base, vEmission.a) + vEmission.rgb;
  if (uHazeRange.y > uHazeRange.x && vEmission.a < 0.5) {
    float haze = smoothstep(uHazeRange.x, uHazeRange.y, length(vWorld - uCameraPosition));
    rgb = mix(rgb, uHazeColor, haze * 0.85);
  }
  fragColor = vec4(min(rgb, vec3(1.0)), alpha);
}
)";

// The sun's shadows: casters flattened onto the ground, one flat colour.
inline constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The colour is a uniform, so all instances in one draw share it and the per-instance colour is
// not read.
inline constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// A screen-filling triangle behind everything: the sky from the horizon up, and the sun's glow.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give corners (-1, -1), (3, -1) and (-1, 3), which cover the screen. Depth
// lands exactly on the far plane, so a depth test against a buffer cleared to 1 must accept
// equality. Subtracting the unprojected near point from the far one cancels the camera's position
// and leaves the view direction. The clamps before pow matter, since a negative base is undefined
// there. From d.y = -0.25 down, the haze colour is complete.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
  vec4 nearP = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 farP = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 d = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.6));
  c = mix(c, uHorizon * 0.92, clamp(-d.y * 4.0, 0.0, 1.0));  // below the horizon: distant haze
  float sun = max(dot(d, -uLightDirection), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(sun, 300.0) * 0.8 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// vLocal is taken before the model matrix, so a stretched model turns the round blob into an
// ellipse. The mesh has to lie in the XZ plane.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vLocal = aPosition.xz;
  vColor = aColor;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Doubling the length puts the blob's rim at local radius 0.5. Alpha is full up to 0.175 and half
// at 0.3375, so an instance alpha of 0.4 gives 0.2 there. Nearly invisible pixels, such as a
// quad's corners, are dropped. The rgb isn't multiplied by alpha, so blending has to do that.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vLocal) * 2.0;
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

inline constexpr const char* kTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Only the atlas's red channel is read, as glyph coverage. Dropping near-empty pixels keeps the
// blank parts of a glyph's quad from writing depth, but it also hides text whose own alpha is
// below 0.02.
inline constexpr const char* kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUV).r * vColor.a;
  if (a < 0.02) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace engine::gl::shaders
