/*
 * Tracks enabled renderers and cameras, tells objects when they enter or leave view, and turns the
 * scene into a FrameDraw for the backend. BeginFrame advances time and announces screen changes;
 * AfterLateUpdate works out visibility first and sends the events last; Render builds the frame
 * and draws it. For each camera in depth order, BuildFrame resets shared scratch lists, collects
 * what that camera sees and emits it as batches, so one camera must be finished before the next
 * begins. Batches point by offset into instance and text arrays common to the whole frame.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/effect_pool.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {
constexpr size_t kMaxMaskedCameras = 64;  // cameras beyond this do not drive visibility
// The range test has to come first: shifting by a negative amount or by 32 and more is undefined.
// A layer outside 0..31 is seen by no camera.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

// One glyph's two triangles; `corners` run from the bottom left anticlockwise. Atlas v grows
// downwards: the quad's bottom edge samples uvMax.y.
void PushGlyph(std::vector<TextVertex>& out, const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax,
               Vec4 color) {
  const Vec2 t00(uvMin.x, uvMax.y), t10(uvMax.x, uvMax.y), t11(uvMax.x, uvMin.y), t01(uvMin.x, uvMin.y);
  out.insert(out.end(), {{corners[0], t00, color},
                         {corners[1], t10, color},
                         {corners[2], t11, color},
                         {corners[0], t00, color},
                         {corners[2], t11, color},
                         {corners[3], t01, color}});
}
}  // namespace

RenderSystem::RenderSystem(RenderSettings settings) : settings_(settings) {}

RenderSystem::~RenderSystem() {
  // Components still registered (an engine torn down oddly) must not point at a dead system.
  for (Renderer* r : renderers_)
    if (r) r->system_ = nullptr;
  for (Camera* c : cameras_)
    if (c) c->system_ = nullptr;
  renderers_.Clear();
  cameras_.Clear();
}

RenderSystem* RenderSystem::Find(Engine& engine) { return engine.FindSystem<RenderSystem>(); }

// Null is accepted: Render then still builds the frame and its counts but draws nothing.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

void RenderSystem::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a minimised window reporting 0 x 0 cannot give a division by
  // zero in an aspect ratio.
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == settings_.screenWidth && height == settings_.screenHeight) return;
  settings_.screenWidth = width;
  settings_.screenHeight = height;
  // Listeners are not called here but from the next BeginFrame, so several changes in between are
  // announced once.
  ++screenVersion_;
}

void RenderSystem::SetScreenDensity(float pixelsPerInch) {
  // Turning NaN into 0 also makes the comparison below work; NaN differs from itself and would
  // count as a change on every call.
  if (!(pixelsPerInch > 0)) pixelsPerInch = 0;  // NaN and negatives: unknown
  if (pixelsPerInch == settings_.pixelsPerInch) return;
  settings_.pixelsPerInch = pixelsPerInch;
  ++screenVersion_;
}

RenderSystem::ScreenListenerId RenderSystem::AddScreenListener(std::function<void()> changed) {
  const ScreenListenerId id = nextScreenListener_++;
  screenListeners_.push_back({id, std::move(changed)});
  return id;
}

void RenderSystem::RemoveScreenListener(ScreenListenerId id) {
  for (auto it = screenListeners_.begin(); it != screenListeners_.end(); ++it) {
    if (it->id != id) continue;
    // During a dispatch the list is being walked: leave a hole, closed after it.
    if (tellingScreen_)
      it->changed = nullptr;
    else
      screenListeners_.erase(it);
    return;
  }
}

void RenderSystem::BeginFrame(float deltaTime) {
  if (deltaTime > 0 && !surfaceTimeHeld_) time_ += deltaTime;
  if (screenVersionTold_ == screenVersion_) return;
  // Marked as told before the calls: if a listener changes the screen again, the version moves on
  // and the next BeginFrame announces it.
  screenVersionTold_ = screenVersion_;
  tellingScreen_ = true;
  // By index, and only those there when it began: a listener may add or remove listeners.
  const std::size_t count = screenListeners_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (screenListeners_[i].changed) {
      // The copy also keeps the function alive while it runs if the listener removes itself, which
      // clears the stored one.
      std::function<void()> call = screenListeners_[i].changed;  // the vector may grow meanwhile
      call();
    }
  tellingScreen_ = false;
  std::erase_if(screenListeners_, [](const ScreenListener& l) { return !l.changed; });
}

// --- registration --------------------------------------------------------------------------------

void RenderSystem::Register(Renderer& r) {
  // Enabling twice is harmless, as the second call stops here.
  if (r.system_ == this) return;
  r.system_ = this;
  renderers_.Add(r);
  listenedStale_ = true;
  r.passSeen_ = -1;
  // Tracked with "not visible" as the last known state, so a renderer enabled in view is announced
  // by the next pass, provided something listens.
  r.tracked_ = true;
  // Switched off and on between two passes: notifiedVisible_ is still true, so if it is still in
  // view nothing is sent. Its handle stays in pendingInvisible_, where the cleared flag makes the
  // pass skip it.
  if (r.pendingInvisible_) {
    r.pendingInvisible_ = false;  // back before the pass: the next pass compares against "visible"
  } else {
    r.notifiedVisible_ = false;
  }
}

void RenderSystem::Unregister(Renderer& r) {
  if (r.system_ != this) return;
  renderers_.Remove(r);
  listenedStale_ = true;
  r.system_ = nullptr;
  // Only a renderer last announced as visible owes an invisible event. It waits for the next pass
  // as a handle, because the renderer may be destroyed before then.
  if (r.notifiedVisible_ && !r.pendingInvisible_) {
    r.pendingInvisible_ = true;
    pendingInvisible_.emplace_back(&r);
  }
}

void RenderSystem::Register(Camera& c) {
  if (c.system_ == this) return;
  c.system_ = this;
  cameras_.Add(c);
}

void RenderSystem::Unregister(Camera& c) {
  if (c.system_ != this) return;
  cameras_.Remove(c);
  c.system_ = nullptr;
}

// Called in this file between walks of the lists, and not from Register or Unregister, which event
// handlers may reach at any time.
void RenderSystem::Compact() {
  renderers_.Compact();
  cameras_.Compact();
}

// Unlike PrepareCameras, this also returns cameras whose pixel rectangle is empty.
std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out;
  for (Camera* c : cameras_)
    if (c) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// --- visibility ----------------------------------------------------------------------------------

void RenderSystem::PrepareCameras(std::vector<CameraState>& out) const {
  // The position in this list is the camera's bit number in a visibility mask, so a mask can be
  // read only against the list it was made with.
  out.clear();
  const Vec2 screen = ScreenSize();
  for (Camera* c : cameras_) {
    if (!c) continue;
    const Transform& t = c->GetTransform();
    CameraView view(c->lens, t.Position(), t.Rotation(), screen);
    if (view.PixelRect().width <= 0 || view.PixelRect().height <= 0) continue;  // sees nothing
    out.push_back({c, view, view.GetFrustum()});
  }
  // By depth, equal depths in enabling order: an insertion sort keeps that and, unlike
  // std::stable_sort, needs no buffer (a scene has a handful of cameras).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j].camera->depth < out[j - 1].camera->depth; --j)
      std::swap(out[j], out[j - 1]);
}

std::uint64_t RenderSystem::MaskFor(const Renderer& r, const Bounds& b,
                                    const std::vector<CameraState>& cams) const {
  // Seen by the first and third cameras, a renderer gets binary 101, which is 5; 0 means out of
  // view everywhere. A camera counts when its culling mask has the layer and its frustum meets the
  // bounds.
  std::uint64_t mask = 0;
  const int layer = r.GetObject().Layer();
  for (size_t i = 0; i < cams.size() && i < kMaxMaskedCameras; ++i)
    if (InMask(cams[i].camera->cullingMask, layer) && cams[i].frustum.Intersects(b))
      mask |= std::uint64_t{1} << i;
  return mask;
}

std::uint64_t RenderSystem::ComputeCameraMask(const Renderer& r) {
  // Uses a list of its own, so a query between passes leaves passCameras_, which the stored masks
  // refer to, as it was.
  PrepareCameras(spotCameras_);
  return MaskFor(r, r.GetBounds(), spotCameras_);
}

// True if visibility was asked for directly or the object may handle either hook. The hook answer
// is cached until the global change count moves, so an unchanged scene costs one comparison per
// renderer.
bool RenderSystem::Listened(const Renderer& r) {
  if (r.queried_) return true;
  const std::uint64_t hooks = Object::HooksChangedCount();
  if (r.hooksSeen_ != hooks) {
    r.objectListens_ = r.GetObject().MayHandle(kHookBecameVisible | kHookBecameInvisible);
    r.hooksSeen_ = hooks;
  }
  return r.objectListens_;
}

void RenderSystem::GatherListened() {
  const std::uint64_t hooks = Object::HooksChangedCount();
  // Rebuilt after a renderer is registered or unregistered or hooks change. A change of queried_
  // alone is not noticed here.
  if (!listenedStale_ && listenedHooks_ == hooks) return;
  listened_.clear();
  for (Renderer* r : renderers_) {
    if (!r) continue;
    if (Listened(*r)) {
      listened_.push_back(r);
    } else {
      // Nobody would hear of it: nothing to compute. A later listener starts from what it finds.
      r->tracked_ = false;
      // Together with tracked_ = false this drops the old state, so the first pass after someone
      // starts listening records what it finds without sending an event.
      r->notifiedVisible_ = false;
    }
  }
  listenedStale_ = false;
  listenedHooks_ = hooks;
}

// All state is updated and all events are queued before the first handler runs, so handlers may
// change the renderer lists without disturbing the loops above them.
void RenderSystem::AfterLateUpdate() {
  ++pass_;
  Compact();
  PrepareCameras(passCameras_);

  std::vector<VisibilityEvent>& events = events_;
  events.clear();
  // Renderers disabled while visible since the last pass.
  for (Handle<Renderer>& h : pendingInvisible_) {
    Renderer* r = h.Get();
    // A renderer switched off, on and off again can be queued twice; the first entry clears the
    // flag and the second is skipped.
    if (!r || !r->pendingInvisible_) continue;
    r->pendingInvisible_ = false;
    r->notifiedVisible_ = false;
    events.push_back({h, false});
  }
  pendingInvisible_.clear();

  GatherListened();
  int visible = 0;
  for (Renderer* r : listened_) {
    r->cameraMask_ = MaskFor(*r, r->GetBounds(), passCameras_);
    r->passSeen_ = pass_;
    const bool now = r->cameraMask_ != 0;
    visible += now;
    // First pass since somebody began to listen: take the current state as known and send nothing.
    if (!r->tracked_) {
      r->tracked_ = true;
      r->notifiedVisible_ = now;
      continue;
    }
    if (now != r->notifiedVisible_) {
      r->notifiedVisible_ = now;
      events.push_back({Handle<Renderer>(r), now});
    }
  }
  // Counts the listened renderers alone, not everything on screen.
  stats_.visibleRenderers = visible;

  // Handlers may switch renderers or objects on and off: every event is re-checked at its turn.
  for (VisibilityEvent& e : events) {
    Renderer* r = e.renderer.Get();
    if (!r || r->IsDestroyed()) continue;
    if (e.visible) {
      // notifiedVisible_ was set when the event was queued, so disabling it also queued an
      // invisible event. Clearing both flags cancels the pair, and the object hears of neither.
      if (!r->system_) {  // disabled by an earlier handler before it was ever announced
        r->notifiedVisible_ = false;
        r->pendingInvisible_ = false;
        continue;
      }
      r->GetObject().SendBecameVisible();
    } else {
      // No system_ check here: a renderer queued by Unregister has none, and its object must still
      // be told.
      r->GetObject().SendBecameInvisible();
    }
  }
  Compact();
}

// --- drawing -------------------------------------------------------------------------------------

namespace {

float ViewDepth(const Mat4& view, Vec3 at) {
  // The view looks along -Z, so a point 5 units ahead has z = -5 and depth 5; points behind are
  // negative.
  const float depth = -(view * Vec4(at, 1.0f)).z;
  return std::isnan(depth) ? 0.0f : depth;  // std::sort needs a strict weak order
}

// Projects any point onto the plane y = `height` along `light` (which must point downwards).
Mat4 FlattenAlong(Vec3 light, float height) {
  const float y = std::min(light.y, -0.05f);  // a light grazing the horizon would stretch to infinity
  const float sx = -light.x / y, sz = -light.z / y;
  Mat4 m(1.0f);
  // Each unit of height above the plane shifts a point by (sx, sz). With light (0.6, -0.8, 0) and
  // height 0, sx is 0.75, so a point at (0, 2, 0) lands on (1.5, 0, 0). The zero y entry discards
  // the point's own height, and m[3] supplies the plane's.
  m[1] = Vec4(sx, 0.0f, sz, 0.0f);
  m[3] = Vec4(-sx * height, height, -sz * height, 1.0f);
  return m;
}

}  // namespace

// Finds or claims the bucket for this mesh and these flags; its items later become one batch.
// Slots from `used` on are left over from earlier passes and keep their memory. The reference may
// be invalidated by the next call, which can grow the vector.
RenderSystem::Bucket& RenderSystem::BucketOf(std::vector<Bucket>& buckets, size_t& used, const Mesh* mesh,
                                             bool receiveShadow, bool cutout) {
  // A level uses a dozen meshes at most: a linear search beats a map and allocates nothing.
  size_t b = 0;
  while (b < used && (buckets[b].mesh != mesh || buckets[b].receiveShadow != receiveShadow ||
                      buckets[b].cutout != cutout))
    ++b;
  if (b == used) {
    if (used == buckets.size()) buckets.push_back({});
    buckets[used].mesh = mesh;
    buckets[used].receiveShadow = receiveShadow;
    buckets[used].cutout = cutout;
    ++used;
  }
  return buckets[b];
}

void RenderSystem::BeginFrameDraw() {
  Compact();
  // The passes are not cleared, so their lists keep their capacity from frame to frame.
  FrameDraw& f = frame_;
  f.screenSize = ScreenSize();
  f.lightDirection = glm::normalize(settings_.lightDirection);
  f.lightColor = settings_.lightColor;
  f.ambient = settings_.ambient;
  f.skyZenith = settings_.skyZenith;
  f.skyHorizon = settings_.skyHorizon;
  f.groundBounce = settings_.groundBounce;
  f.hazeStart = settings_.hazeStart;
  f.hazeEnd = settings_.hazeEnd;
  f.shadowColor = settings_.shadowColor;
  f.time = time_;
  f.focus = Vec4(0.0f);
  f.instances.clear();
  f.text.clear();
  f.font = nullptr;
  // Lifted 0.015 above the ground so the shadows do not share a plane with a floor at that height;
  // blob shadows lie at 0.02, just above them.
  flatten_ = FlattenAlong(f.lightDirection, settings_.groundHeight + 0.015f);
  font_ = nullptr;
  // The font is looked up again each frame at the first text; a failure is remembered until the
  // next frame.
  fontTried_ = false;
}

void RenderSystem::BeginPass(const CameraState& cam, CameraPass& pass) {
  const Camera& c = *cam.camera;
  pass.opaque.clear();
  pass.transparent.clear();
  pass.castShadows.clear();
  pass.pixelRect = cam.view.PixelRect();
  pass.clearFlags = c.clearFlags;
  pass.clearColor = c.backgroundColor;
  pass.viewProjection = cam.view.ViewProjection();
  // Sky, haze and sun shadows need a perspective camera that clears to a colour; on an overlay or
  // orthographic camera the outdoor flag has no effect.
  pass.outdoor = c.outdoor && !c.Orthographic() && c.clearFlags == ClearFlags::SolidColor;
  pass.inverseViewProjection = glm::inverse(pass.viewProjection);
  pass.cameraPosition = c.GetTransform().Position();
  passShadows_ = pass.outdoor;
  // Clears every bucket, not just those last used, so a slot claimed for another mesh starts
  // empty.
  for (Bucket& b : buckets_) b.items.clear();
  for (Bucket& b : shadowBuckets_) b.items.clear();
  bucketsUsed_ = 0;
  shadowBucketsUsed_ = 0;
  transparentScratch_.clear();
  textScratch_.clear();
  shadowScratch_.clear();
  // Taken before any text is added; EmitTransparent subtracts it to get the pass's vertex count.
  pass.textFirst = static_cast<std::uint32_t>(frame_.text.size());
}

void RenderSystem::CollectRenderers(const CameraState& cam) {
  const Camera& c = *cam.camera;
  for (Renderer* r : renderers_) {
    if (!r || !InMask(c.cullingMask, r->GetObject().Layer())) continue;
    const Bounds bounds = r->GetBounds();
    const bool mesh = r->kind_ == Renderer::Kind::Mesh;
    // The first match in the frame wins, and later passes share it, since w is reset only in
    // BeginFrameDraw.
    if (mesh && static_cast<const MeshRenderer&>(*r).seeThroughFocus && frame_.focus.w == 0)
      frame_.focus = Vec4(bounds.center, 1.0f);  // before culling: an occluder may stand in view
    if (!cam.frustum.Intersects(bounds)) continue;
    if (r->kind_ == Renderer::Kind::Effects) {
      // Particles carry world positions, so the pool's own transform is not needed.
      AddEffects(cam, static_cast<const EffectPool&>(*r), bounds);
      continue;
    }
    const Mat4 model = r->GetTransform().LocalToWorld();
    if (mesh)
      AddMesh(cam, static_cast<const MeshRenderer&>(*r), bounds, model);
    else
      AddText(cam, static_cast<const TextMesh&>(*r), bounds, model);
  }
}

void RenderSystem::AddMesh(const CameraState& cam, const MeshRenderer& mr, const Bounds& bounds,
                           const Mat4& model) {
  static const Material kDefaultMaterial;
  const Mesh* mesh = mr.GetMesh().get();
  if (!mesh) return;
  const Material& m = mr.GetMaterial() ? *mr.GetMaterial() : kDefaultMaterial;
  DrawInstance inst{model, m.color, Vec4(m.emission, m.unlit ? 1.0f : 0.0f),
                    Vec4(static_cast<float>(m.surface), m.rim, m.seeThrough ? 1.0f : 0.0f, m.cornerRadius)};
  if (m.transparent) {
    // The list's size before the push serves as the submission number that breaks depth ties.
    transparentScratch_.push_back({ViewDepth(cam.view.View(), bounds.center),
                                   static_cast<std::uint32_t>(transparentScratch_.size()), mesh, inst});
  } else {
    // Opaque instances ignore the material's alpha.
    inst.color.a = 1.0f;
    const bool cutout = m.seeThrough || m.surface == Surface::Panel;
    BucketOf(buckets_, bucketsUsed_, mesh, m.receiveShadow, cutout).items.push_back(inst);
  }
  // Runs for transparent materials too. The caster has already passed the frustum test, so one
  // outside the view casts no shadow into it.
  if (passShadows_ && m.castShadow)
    BucketOf(shadowBuckets_, shadowBucketsUsed_, mesh, false, false).items.push_back({flatten_ * model});
  if (mr.castBlobShadow) {
    // Half extents of 0.5 give a radius of 0.675, and the disc is scaled by the diameter, 1.35. It
    // stays at ground height however high the object is.
    const float radius = std::max(bounds.extents.x, bounds.extents.z) * 1.35f;
    const Mat4 disc = glm::scale(
        glm::translate(Mat4(1.0f), Vec3(bounds.center.x, settings_.groundHeight + 0.02f, bounds.center.z)),
        Vec3(radius * 2.0f, 1.0f, radius * 2.0f));
    shadowScratch_.push_back({disc, Vec4(0.0f, 0.0f, 0.0f, 0.3f), Vec4(0.0f)});
  }
}

void RenderSystem::AddText(const CameraState& cam, const TextMesh& tm, const Bounds& bounds,
                           const Mat4& model) {
  // Without a font no text is queued.
  if (!TextFont()) return;
  const Vec4 color = tm.Color();
  const auto first = static_cast<std::uint32_t>(textScratch_.size());
  for (const TextMesh::Quad& q : tm.Quads()) {
    const Vec3 p00 = Vec3(model * Vec4(q.min.x, q.min.y, 0, 1));
    const Vec3 p10 = Vec3(model * Vec4(q.max.x, q.min.y, 0, 1));
    const Vec3 p11 = Vec3(model * Vec4(q.max.x, q.max.y, 0, 1));
    const Vec3 p01 = Vec3(model * Vec4(q.min.x, q.max.y, 0, 1));
    PushGlyph(textScratch_, {p00, p10, p11, p01}, q.uvMin, q.uvMax, color);
  }
  const auto count = static_cast<std::uint32_t>(textScratch_.size()) - first;
  if (count == 0) return;
  // Text blends like glass, so it takes its place in the back-to-front order: a see-through
  // plate in front of a label dims it as it dims a mesh.
  Sorted t{ViewDepth(cam.view.View(), bounds.center), static_cast<std::uint32_t>(transparentScratch_.size()),
           nullptr, DrawInstance{}};
  t.textFirst = first;
  t.textCount = count;
  transparentScratch_.push_back(t);
}

const Font* RenderSystem::TextFont() {
  if (!fontTried_) {
    font_ = Font::Default();
    fontTried_ = true;
  }
  return font_;
}

void RenderSystem::AddEffects(const CameraState& cam, const EffectPool& pool, const Bounds& bounds) {
  // Indexed by the numeric value of EffectShape, so the order must match that enum.
  static const std::shared_ptr<const Mesh> kShapes[kEffectShapes] = {Meshes::Quad(), Meshes::Sphere(),
                                                                     Meshes::Box(), Meshes::Ring()};
  const Quat turn = cam.camera->GetTransform().Rotation();
  const Vec3 right = turn * Vec3(1, 0, 0), up = turn * Vec3(0, 1, 0), forward = turn * Vec3(0, 0, 1);
  // One depth for the whole pool: its particles are sorted against other things as a group and
  // keep their submission order among themselves.
  const float depth = ViewDepth(cam.view.View(), bounds.center);
  // Shape by shape, so that a pool's blended particles make one batch per shape.
  for (int shape = 0; shape < kEffectShapes; ++shape) {
    const Mesh* mesh = kShapes[shape].get();
    for (const EffectPool::Particle& p : pool.Particles()) {
      if (static_cast<int>(p.shape) != shape) continue;
      const float size = EffectPool::SizeOf(p);
      // Written this way round so that NaN is skipped along with zero and negative sizes.
      if (!(size > 0)) continue;
      const float spin = p.spin * p.age;
      Mat4 model(1.0f);
      if (p.shape == EffectShape::Spark) {
        // The angle 0.785398 is 45 degrees, so an unspun spark stands on its corner as a diamond.
        // Its axes come from the camera, which keeps it facing the viewer.
        const float c = std::cos(spin + 0.785398f) * size, s = std::sin(spin + 0.785398f) * size;
        model = Mat4(Vec4(right * c + up * s, 0), Vec4(up * c - right * s, 0), Vec4(forward * size, 0),
                     Vec4(p.position, 1));
      } else if (p.shape == EffectShape::Ring) {
        // Rings lie flat in the XZ plane and ignore spin.
        model = glm::scale(glm::translate(Mat4(1.0f), p.position), Vec3(size, 1.0f, size));
      } else {
        model = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), p.position), spin, Vec3(0.3f, 1, 0.2f)),
                           Vec3(size));
      }
      const Vec4 color(Vec3(p.color), EffectPool::AlphaOf(p));
      const DrawInstance inst{model, color, Vec4(Vec3(p.color) * 0.35f, 1.0f), Vec4(0.0f)};
      // Fading particles need blending and sorting; the others go with the opaque instances and
      // write depth.
      if (p.fade)
        transparentScratch_.push_back(
            {depth, static_cast<std::uint32_t>(transparentScratch_.size()), mesh, inst});
      else
        BucketOf(buckets_, bucketsUsed_, mesh, false, false).items.push_back(inst);
    }
  }
  if (!pool.Labels().empty()) AddLabels(pool, depth, right, up);
}

void RenderSystem::AddLabels(const EffectPool& pool, float depth, Vec3 right, Vec3 up) {
  const Font* font = TextFont();
  if (!font) return;
  const auto first = static_cast<std::uint32_t>(textScratch_.size());
  for (const EffectPool::Label& l : pool.Labels()) {
    // The full width is needed before the first glyph can be placed. A width of 2 at height 0.5
    // starts the pen at -1 and spans -0.5 to 0.5 units.
    float width = 0;
    for (const char* c = l.text.data(); *c; ++c) width += font->Find(static_cast<char32_t>(*c), true).advance;
    const Vec3 centre = EffectPool::LabelPosition(l);
    const Vec4 color(Vec3(l.color), EffectPool::LabelAlpha(l));
    // Centred on its position: the pen starts half a line's width to the left, the baseline half
    // the glyphs' height down.
    float pen = -width * 0.5f;
    const float baseline = (font->Descent() - font->Ascent()) * 0.5f;
    for (const char* c = l.text.data(); *c; ++c) {
      const Font::Glyph& g = font->Find(static_cast<char32_t>(*c), true);
      // A blank such as a space has no area and adds no vertices, but still moves the pen.
      if (g.max.x > g.min.x && g.max.y > g.min.y) {
        auto at = [&](float x, float y) {
          return centre + (right * (pen + x) + up * (baseline + y)) * l.height;
        };
        const Vec3 p00 = at(g.min.x, g.min.y), p10 = at(g.max.x, g.min.y), p11 = at(g.max.x, g.max.y),
                   p01 = at(g.min.x, g.max.y);
        PushGlyph(textScratch_, {p00, p10, p11, p01}, g.uvMin, g.uvMax, color);
      }
      pen += g.advance;
    }
  }
  const auto count = static_cast<std::uint32_t>(textScratch_.size()) - first;
  if (count == 0) return;
  // Just in front of the pool's particles, so a label is not dimmed by its own burst.
  Sorted t{depth - 0.01f, static_cast<std::uint32_t>(transparentScratch_.size()), nullptr, DrawInstance{}};
  t.textFirst = first;
  t.textCount = count;
  transparentScratch_.push_back(t);
}

void RenderSystem::EmitOpaque(CameraPass& pass) {
  FrameDraw& f = frame_;
  for (size_t b = 0; b < bucketsUsed_; ++b) {
    const Bucket& bucket = buckets_[b];
    // The offset must be read before the items are appended. Sorting the batches afterwards is
    // harmless, as each carries its own offset.
    pass.opaque.push_back({bucket.mesh, static_cast<std::uint32_t>(f.instances.size()),
                           static_cast<std::uint32_t>(bucket.items.size()), bucket.receiveShadow,
                           bucket.cutout});
    f.instances.insert(f.instances.end(), bucket.items.begin(), bucket.items.end());
  }
  // Occluders first, so the depth test spares the big surfaces behind them their shading: cut-out
  // batches (shaded at every pixel they cover anyway), then the many small things, and the few large
  // ones (floor, landscape) last. `first` grows in bucket order and keeps ties as they were.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
    // A floor drawn once, 40 trees in one batch and a cut-out batch of 5 walls come out as walls,
    // trees, floor.
    if (a.cutout != b.cutout) return a.cutout;
    if (a.count != b.count) return a.count > b.count;
    return a.first < b.first;
  });
}

void RenderSystem::EmitShadows(CameraPass& pass) {
  FrameDraw& f = frame_;
  for (size_t b = 0; b < shadowBucketsUsed_; ++b) {
    const Bucket& bucket = shadowBuckets_[b];
    pass.castShadows.push_back({bucket.mesh, static_cast<std::uint32_t>(f.instances.size()),
                                static_cast<std::uint32_t>(bucket.items.size())});
    f.instances.insert(f.instances.end(), bucket.items.begin(), bucket.items.end());
  }
  // Assigned in every pass, with count 0 when there are no blobs, so nothing remains from the last
  // frame.
  pass.shadows = {nullptr, static_cast<std::uint32_t>(f.instances.size()),
                  static_cast<std::uint32_t>(shadowScratch_.size())};
  f.instances.insert(f.instances.end(), shadowScratch_.begin(), shadowScratch_.end());
}

void RenderSystem::EmitTransparent(CameraPass& pass) {
  FrameDraw& f = frame_;
  // Back to front; the submission order breaks ties, so std::sort (no buffer) keeps it stable.
  std::sort(transparentScratch_.begin(), transparentScratch_.end(), [](const Sorted& a, const Sorted& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Sorted& s : transparentScratch_) {
    if (!s.mesh) {
      // Copied in drawing order, so neighbouring labels make one run of vertices and one batch.
      if (pass.transparent.empty() || pass.transparent.back().mesh != nullptr)
        pass.transparent.push_back({nullptr, static_cast<std::uint32_t>(f.text.size()), 0});
      f.text.insert(f.text.end(), textScratch_.begin() + s.textFirst,
                    textScratch_.begin() + s.textFirst + s.textCount);
      pass.transparent.back().count += s.textCount;
      continue;
    }
    // Only neighbours in depth order are merged: meshes A, A, B, A give batches of 2, 1 and 1.
    // Joining the last A to the first two would break the back-to-front order.
    if (pass.transparent.empty() || pass.transparent.back().mesh != s.mesh)
      pass.transparent.push_back({s.mesh, static_cast<std::uint32_t>(f.instances.size()), 0});
    f.instances.push_back(s.instance);
    ++pass.transparent.back().count;
  }
  pass.textCount = static_cast<std::uint32_t>(f.text.size()) - pass.textFirst;
}

const FrameDraw& RenderSystem::BuildFrame() {
  BeginFrameDraw();
  FrameDraw& f = frame_;
  std::vector<CameraState>& cams = frameCameras_;
  PrepareCameras(cams);
  size_t passCount = 0;
  for (const CameraState& cam : cams) {
    // Passes from earlier frames are reused. Growing the vector may move them, so the reference is
    // taken afterwards.
    if (passCount == f.passes.size()) f.passes.emplace_back();
    CameraPass& pass = f.passes[passCount++];
    BeginPass(cam, pass);
    CollectRenderers(cam);
    EmitOpaque(pass);
    EmitShadows(pass);
    EmitTransparent(pass);
  }
  // Drops passes left from a frame with more cameras.
  f.passes.resize(passCount);
  // Still null if no text asked for a font in this frame.
  f.font = font_;
  // The camera with the lowest depth. When no camera is left, the last colour stays in use.
  if (!cams.empty()) f.emptyClearColor = cams.front().camera->backgroundColor;
  stats_.cameras = static_cast<int>(f.passes.size());
  stats_.instances = static_cast<int>(f.instances.size());
  return f;
}

void RenderSystem::Render() {
  drewLast_ = false;
  // Suspended, the frame is not even built; without a backend it still is, which keeps the counts
  // current.
  if (suspended_ && backend_) {
    stats_.drawCalls = 0;
    shown_.Forget();  // the picture may be gone by the time the window shows again
    return;
  }
  const FrameDraw& f = BuildFrame();
  if (skipUnchanged_ && backend_) {
    const std::uint64_t fingerprint = FrameFingerprint(f);
    // The same picture is already showing, so drawing is skipped and drewLast_ stays false.
    if (shown_.Shows(f, fingerprint)) {
      stats_.drawCalls = 0;
      return;
    }
    shown_.Keep(f, fingerprint);
  } else {
    // With skipping off, the kept frame would go out of date and could wrongly match once skipping
    // is turned on again.
    shown_.Forget();
  }
  stats_.drawCalls = backend_ ? backend_->Draw(f) : 0;
  drewLast_ = backend_ != nullptr;
}

}  // namespace engine
