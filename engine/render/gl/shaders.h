#pragma once
// GLSL ES 3.00 sources of the three programs (lit meshes, blob shadows, text). Attribute locations are
// fixed in the sources so that one vertex layout serves every program.
namespace engine::gl::shaders {

inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;  // text: uv
inline constexpr int kModel = 2;   // four columns: 2..5
inline constexpr int kColor = 6;
inline constexpr int kEmission = 7;
inline constexpr int kTextColor = 2;

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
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
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float len = length(vNormal);
  vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  vec3 rgb = mix(lit, vColor.rgb, vEmission.a) + vEmission.rgb;
  fragColor = vec4(min(rgb, vec3(1.0)), vColor.a);
}
)";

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
