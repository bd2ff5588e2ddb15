/*
 * Draws a FrameDraw with OpenGL ES 3.0 and offers a few helpers that query the current context.
 * CreateBackend runs Init once to build programs and fixed buffers; after that each Draw uploads
 * the frame's instances and text, then runs DrawPass per camera. A pass goes opaque, sky, sun
 * shadows, blob shadows, then transparent meshes and text, and each step relies on the depth,
 * stencil and program state left by the one before. Meshes reach the GPU on first use and are
 * evicted when idle. All of it needs the GL context current on the calling thread.
 */
#include "engine/render/gl/gl_backend.h"

#include <GLES3/gl3.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

namespace {

// Returns 0 on failure, which GL never uses as a shader name, with the driver's log in error (cut
// to fit the buffer).
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Gives 0 on failure and leaves no shader or program behind on any path.
GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// One set of uniform locations serves all the programs. A name that a program lacks stays -1, and
// GL silently ignores a glUniform call on -1.
struct Program {
  GLuint id = 0;
  GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, atlas = -1;
  GLint groundBounce = -1, cameraPosition = -1, focus = -1, time = -1, hazeColor = -1, hazeRange = -1;
  GLint color = -1, inverseViewProjection = -1, zenith = -1, horizon = -1;
  void Locate() {
    viewProjection = glGetUniformLocation(id, "uViewProjection");
    lightDirection = glGetUniformLocation(id, "uLightDirection");
    lightColor = glGetUniformLocation(id, "uLightColor");
    ambient = glGetUniformLocation(id, "uAmbient");
    atlas = glGetUniformLocation(id, "uAtlas");
    groundBounce = glGetUniformLocation(id, "uGroundBounce");
    cameraPosition = glGetUniformLocation(id, "uCameraPosition");
    focus = glGetUniformLocation(id, "uFocus");
    time = glGetUniformLocation(id, "uTime");
    hazeColor = glGetUniformLocation(id, "uHazeColor");
    hazeRange = glGetUniformLocation(id, "uHazeRange");
    color = glGetUniformLocation(id, "uColor");
    inverseViewProjection = glGetUniformLocation(id, "uInverseViewProjection");
    zenith = glGetUniformLocation(id, "uZenith");
    horizon = glGetUniformLocation(id, "uHorizon");
  }
};

// The GL objects of one mesh. lastUsed is the frame number of its latest draw, which EvictUnused
// compares with the current one.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  long long lastUsed = 0;
};

constexpr long long kEvictAfterFrames = 600;  // meshes nobody drew for ~10 s give their buffers back

class GlBackend final : public RenderBackend {
 public:
  // May stop halfway: names not yet created are still 0, which the glDelete calls ignore, so the
  // destructor can clean up after a failed Init.
  bool Init(std::string& error) {
    std::string cutout = shaders::kMeshFragment;
    // GLSL ES allows a #version line only at the very top, so the define goes in after the first
    // newline.
    cutout.insert(cutout.find('\n') + 1, shaders::kCutoutDefine);
    mesh_.id = Link(shaders::kMeshVertex, cutout.c_str(), error);
    if (!mesh_.id) return false;
    solid_.id = Link(shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!solid_.id) return false;
    shadow_.id = Link(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!shadow_.id) return false;
    text_.id = Link(shaders::kTextVertex, shaders::kTextFragment, error);
    if (!text_.id) return false;
    flat_.id = Link(shaders::kFlatVertex, shaders::kFlatFragment, error);
    if (!flat_.id) return false;
    sky_.id = Link(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!sky_.id) return false;
    for (Program* p : {&mesh_, &solid_, &shadow_, &text_, &flat_, &sky_}) p->Locate();
    glGenVertexArrays(1, &skyVao_);  // the sky's triangle comes from gl_VertexID alone
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &textBuffer_);

    // The blob shadow's ground square: unit size in XZ, facing up.
    const float disc[] = {-0.5f, 0, -0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f};
    // These indices are 16-bit while mesh indices are 32-bit, so the blob draw must pass
    // GL_UNSIGNED_SHORT.
    const std::uint16_t discIdx[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &disc_.vao);
    glBindVertexArray(disc_.vao);
    glGenBuffers(1, &disc_.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, disc_.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof disc, disc, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &disc_.ibo);
    // The vertex array records the element buffer bound while it is bound, so this has to come
    // after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, disc_.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof discIdx, discIdx, GL_STATIC_DRAW);
    disc_.indexCount = 6;
    // Only switches the attributes on; BindInstances sets their pointers before each draw.
    EnableInstanceAttributes();

    glGenVertexArrays(1, &textVao_);
    glBindVertexArray(textVao_);
    // Each pointer call captures the buffer bound at that moment. Draw later refills this same
    // buffer object, so the layout set here stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(shaders::kTextColor);
    glVertexAttribPointer(shaders::kTextColor, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);
    // GL holds an error until it is read, so one check at the end covers the whole setup.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
      error = "GL error " + std::to_string(e) + " while setting up";
      return false;
    }
    return true;
  }

  // The context that made these objects must still be current here.
  ~GlBackend() override {
    for (auto& [id, m] : meshes_) Release(m);
    Release(disc_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &textBuffer_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    glDeleteProgram(mesh_.id);
    glDeleteProgram(solid_.id);
    glDeleteProgram(shadow_.id);
    glDeleteProgram(text_.id);
    glDeleteProgram(flat_.id);
    glDeleteProgram(sky_.id);
    glDeleteVertexArrays(1, &skyVao_);
  }

  // Returns the number of draw calls issued. Batches that are empty or have nothing to draw are
  // not counted.
  int Draw(const FrameDraw& f) override {
    // Advanced before any drawing, so Upload stamps meshes with this frame's number.
    ++frame_;
    drawCalls_ = 0;
    const int sw = static_cast<int>(f.screenSize.x), sh = static_cast<int>(f.screenSize.y);
    // glClear obeys the scissor box and the write masks, so all of them are opened first;
    // otherwise parts of the old image could survive.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.emptyClearColor.r, f.emptyClearColor.g, f.emptyClearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphan then fill: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.instances.size() * sizeof(DrawInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (!f.instances.empty())
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.instances.size() * sizeof(DrawInstance)),
                      f.instances.data());
    // Without text the atlas is left alone, so a font is uploaded only once something is written
    // with it.
    if (!f.text.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.text.size() * sizeof(TextVertex)),
                   f.text.data(), GL_STREAM_DRAW);
      UploadAtlas(f.font);
    }

    // Our world is left-handed and the view flips z: front faces arrive clockwise.
    glFrontFace(GL_CW);
    // Less-or-equal, because the sky lies at the far plane and must pass against the cleared depth
    // of 1.0.
    glDepthFunc(GL_LEQUAL);
    for (const CameraPass& pass : f.passes) DrawPass(f, pass);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    // Last, when everything drawn this frame carries a fresh stamp and no reference into the mesh
    // map is held.
    EvictUnused();
    return drawCalls_;
  }

 private:
  void DrawPass(const FrameDraw& f, const CameraPass& pass) {
    const GLint x = static_cast<GLint>(pass.pixelRect.x), y = static_cast<GLint>(pass.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(pass.pixelRect.width),
                  h = static_cast<GLsizei>(pass.pixelRect.height);
    // An empty rectangle draws nothing, and GL rejects negative viewport sizes.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear. The scissor does, keeping this camera's clear off the
    // other cameras' parts of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (pass.clearFlags == ClearFlags::SolidColor) {
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (pass.clearFlags == ClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    const float* vp = glm::value_ptr(pass.viewProjection);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    BindMeshProgram(f, pass);
    // Outdoors the stencil marks the pixels where the sun's shadows may fall: the last surface drawn
    // at a pixel decides.
    if (pass.outdoor) {
      glEnable(GL_STENCIL_TEST);
      // Written only where the depth test passes. Ground that takes shadows leaves 1; something in
      // front that does not take them overwrites it with 0, so no shadow lands on it.
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    // Matches what BindMeshProgram left in use; the loop then switches only when the wanted
    // variant changes.
    GLuint program = mesh_.id;
    for (const DrawBatch& b : pass.opaque) {
      if (pass.outdoor) glStencilFunc(GL_ALWAYS, b.receiveShadow ? 1 : 0, 0xFF);
      // A shader that may discard can keep the GPU from rejecting hidden pixels early, so only
      // cut-out batches use it.
      const GLuint wanted = b.cutout ? mesh_.id : solid_.id;
      if (wanted != program) glUseProgram(program = wanted);
      DrawMeshBatch(b);
    }
    if (program != mesh_.id) glUseProgram(mesh_.id);
    if (pass.outdoor) {
      // After the opaque things, at the far plane: the sky is shaded only where nothing stands.
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      DrawSky(f, pass);
      // DrawSky leaves its own program in use.
      BindMeshProgram(f, pass);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows, transparent meshes and text are still tested against the opaque depth but do not
    // write it, so they cannot hide one another.
    glDepthMask(GL_FALSE);
    // Needs the stencil test still on, and comes before the transparent things so that they blend
    // over the shadows.
    if (pass.outdoor && !pass.castShadows.empty()) DrawSunShadows(f, pass);
    glDisable(GL_STENCIL_TEST);
    if (pass.shadows.count > 0) {
      glUseProgram(shadow_.id);
      glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, vp);
      // Bound before BindInstances, which writes its pointers into whichever vertex array is
      // current.
      glBindVertexArray(disc_.vao);
      BindInstances(pass.shadows.first);
      glDisable(GL_CULL_FACE);
      glDrawElementsInstanced(GL_TRIANGLES, disc_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(pass.shadows.count));
      ++drawCalls_;
      glEnable(GL_CULL_FACE);
    }
    // Meshes and text interleave back to front; switch programs only where the kind changes.
    enum class Bound { none, mesh, text } bound = Bound::none;
    for (const DrawBatch& b : pass.transparent) {
      if (b.mesh) {
        if (bound != Bound::mesh) {
          glEnable(GL_CULL_FACE);
          // Uniform values are kept per program, so coming back to the mesh program needs no
          // second upload of them.
          glUseProgram(mesh_.id);
          bound = Bound::mesh;
        }
        DrawMeshBatch(b);
      } else if (b.count > 0 && atlasTexture_) {
        if (bound != Bound::text) {
          // With culling off, text shows from both sides.
          glDisable(GL_CULL_FACE);
          BindTextProgram(vp);
          bound = Bound::text;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
      }
    }
    glEnable(GL_CULL_FACE);
    // The next pass may clear depth, and glClear skips depth while its mask is off.
    glDepthMask(GL_TRUE);
  }

  // Sets the pass's uniforms on both mesh programs and leaves the cut-out one in use.
  void BindMeshProgram(const FrameDraw& f, const CameraPass& pass) {
    // Uniforms belong to one program, so both variants need their own copy. The order matters:
    // mesh_ comes last and stays bound.
    for (const Program* p : {&solid_, &mesh_}) {
      glUseProgram(p->id);
      glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
      glUniform3fv(p->lightDirection, 1, glm::value_ptr(f.lightDirection));
      glUniform3fv(p->lightColor, 1, glm::value_ptr(f.lightColor));
      glUniform3fv(p->ambient, 1, glm::value_ptr(f.ambient));
      glUniform3fv(p->groundBounce, 1, glm::value_ptr(pass.outdoor ? f.groundBounce : f.ambient));
      glUniform3fv(p->cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
      glUniform4fv(p->focus, 1, glm::value_ptr(f.focus));
      glUniform1f(p->time, f.time);
      glUniform3fv(p->hazeColor, 1, glm::value_ptr(f.skyHorizon));
      // The zeros are sent on purpose: uniforms keep their values, so an indoor pass after an
      // outdoor one would otherwise inherit its haze.
      if (pass.outdoor)
        glUniform2f(p->hazeRange, f.hazeStart, f.hazeEnd);
      else
        glUniform2f(p->hazeRange, 0.0f, 0.0f);
    }
  }

  // Expects the opaque surfaces to be in the depth buffer already. Puts depth writes and culling
  // back on, but leaves blending off and its own program bound.
  void DrawSky(const FrameDraw& f, const CameraPass& pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id);
    glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(pass.inverseViewProjection));
    glUniform3fv(sky_.zenith, 1, glm::value_ptr(f.skyZenith));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(f.skyHorizon));
    glUniform3fv(sky_.lightDirection, 1, glm::value_ptr(f.lightDirection));
    glBindVertexArray(skyVao_);
    // Three vertices without any attributes; the vertex shader makes the triangle from their
    // numbers.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  // Each shadowed pixel is darkened once however many casters cover it: the stencil mark is spent.
  void DrawSunShadows(const FrameDraw& f, const CameraPass& pass) {
    glUseProgram(flat_.id);
    glUniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform4fv(flat_.color, 1, glm::value_ptr(f.shadowColor));
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    // Of two casters over a pixel marked 1, the first darkens it and sets 0, and the second then
    // fails the stencil test. A caster fragment that fails the depth test keeps the mark for
    // others.
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    glDisable(GL_CULL_FACE);
    // DrawMeshBatch binds no program, so the casters are drawn with the flat colour set above.
    for (const DrawBatch& b : pass.castShadows) DrawMeshBatch(b);
    glEnable(GL_CULL_FACE);
    BindMeshProgram(f, pass);  // the transparent meshes that follow
  }

  // Also binds the text vertex array, so it must run again after a mesh batch, which binds its
  // own. Consecutive text batches share one call.
  void BindTextProgram(const float* viewProjection) {
    glUseProgram(text_.id);
    glUniformMatrix4fv(text_.viewProjection, 1, GL_FALSE, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(text_.atlas, 0);
    glBindVertexArray(textVao_);
  }

  void DrawMeshBatch(const DrawBatch& b) {
    if (!b.mesh || b.count == 0) return;
    // The reference stays good while other meshes are added, since unordered_map does not move its
    // elements; only eviction at the end of the frame ends it.
    GpuMesh& m = Upload(*b.mesh);
    if (m.indexCount == 0) return;
    glBindVertexArray(m.vao);
    BindInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }

  // Instance attributes of the bound VAO, pointed at `first` in the frame's instance buffer (GLES 3.0
  // has no base-instance draw, so the offset goes into the pointers).
  void BindInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Shifting the start by whole instances makes instance 0 of the draw read entry `first` of the
    // buffer.
    const size_t base = static_cast<size_t>(first) * sizeof(DrawInstance);
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    // A matrix attribute takes four locations, one per column of four floats, so the columns lie
    // at bytes 0, 16, 32 and 48 of the model.
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(
          static_cast<GLuint>(shaders::kModel + c), 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + static_cast<size_t>(c) * 16));
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(shaders::kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, emission)));
    glVertexAttribPointer(shaders::kSurface, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, surface)));
  }

  void EnableInstanceAttributes() {
    // Covers each location from kModel to kSurface. A new per-instance attribute has to fall
    // inside that range and get its pointer in BindInstances.
    for (GLuint a = shaders::kModel; a <= static_cast<GLuint>(shaders::kSurface); ++a) {
      glEnableVertexAttribArray(a);
      // Steps once per instance instead of once per vertex.
      glVertexAttribDivisor(a, 1);
    }
  }

  // Sends a mesh's data on its first draw and returns the cached buffers afterwards. The id is the
  // only key, so changed vertices under the same id would not be noticed. A first upload also
  // changes the bound vertex array, so DrawMeshBatch binds its own afterwards.
  GpuMesh& Upload(const Mesh& mesh) {
    auto [it, fresh] = meshes_.try_emplace(mesh.Id());
    GpuMesh& m = it->second;
    // Stamped on cache hits too, which is what keeps a mesh in use from being evicted.
    m.lastUsed = frame_;
    if (!fresh) return m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    // The vertex array of the new mesh is still bound, so the switches are recorded there.
    EnableInstanceAttributes();
    return m;
  }

  // Leaves the old names in the struct, so the caller must drop it afterwards and not draw with
  // it.
  static void Release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }

  void EvictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      // A mesh last drawn in frame 100 is kept in frame 700 and released in frame 701. Drawn again
      // later, it is simply uploaded anew.
      if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
        Release(it->second);
        // erase returns the next element; stepping the erased iterator would be undefined.
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void UploadAtlas(const Font* font) {
    // One texture holds one font at a time. A null font keeps the current atlas, and a different
    // id replaces its contents.
    if (!font || font->Id() == atlasFont_) return;
#if defined(__SANITIZE_ADDRESS__)
    // Mesa 22 (llvmpipe) keeps two small allocations per texture that it never frees, not even when
    // the context goes: a driver leak, not ours to report.
    __lsan::ScopedDisabler mesaTextureLeak;
#endif
    if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are single bytes packed tightly. The default alignment of 4 would misread an atlas
    // whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->AtlasPixels().data());
    // The minifying filter samples mipmaps, so they are rebuilt from each new image; with levels
    // missing the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasFont_ = font->Id();
  }

  Program mesh_, solid_, shadow_, text_, flat_, sky_;  // mesh_: the variant that may discard
  GLuint skyVao_ = 0;
  GLuint instanceBuffer_ = 0, textBuffer_ = 0, textVao_ = 0, atlasTexture_ = 0;
  // Id of the font now in atlasTexture_. Font ids start at 1, so 0 means none yet.
  std::uint64_t atlasFont_ = 0;
  GpuMesh disc_;
  // Keyed by mesh id, and owner of the GL objects: an entry must go through Release before it is
  // erased.
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  long long frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  // On failure the unique_ptr destroys the half-built backend, which frees what Init had created;
  // the reason is in error.
  if (!backend->Init(error)) return nullptr;
  return backend;
}

// Reads the lower-left width by height pixels, bottom row first as GL stores them, at four bytes
// each: 2 by 2 fills 16 bytes. Sizes of zero or less are refused before the casts, where a
// negative would become huge.
bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has completed all commands issued so far.
void Finish() { glFinish(); }

bool SoftwareRenderer() {
  // GL returns null here when no context is current, which counts as not software.
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!r) return false;
  const std::string name(r);
  // Looks for the name anywhere in the string, since drivers add version details around it.
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

std::string ContextDescription() {
  auto str = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // Building a std::string from null is undefined, so a missing value becomes "?".
    return std::string(s ? s : "?");
  };
  return str(GL_VERSION) + " (" + str(GL_RENDERER) + ")";
}

}  // namespace engine::gl
