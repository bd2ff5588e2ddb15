#pragma once
// The render module's engine system: knows every enabled camera and renderer, computes visibility
// after LateUpdate (headless and windowed alike) and, with a backend, draws the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/slot_list.h"
#include "engine/core/system.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/shown_frame.h"

namespace engine {

class Engine;
class TextMesh;
class MeshRenderer;
class EffectPool;

struct RenderSettings {
  /// Screen size in pixels until the window (or `--screen WxH`) says otherwise.
  int screenWidth = 1280;
  int screenHeight = 720;
  /// Screen density in pixels per inch; 0 while the platform has not said (headless, some desktops).
  float pixelsPerInch = 0;
  /// Direction the one directional light shines in (normalised on use).
  Vec3 lightDirection{-0.35f, -1.0f, 0.45f};
  Vec3 lightColor{0.55f, 0.55f, 0.52f};
  /// Soft fill so that faces away from the light keep their colour readable.
  Vec3 ambient{0.52f, 0.54f, 0.58f};
  /// Height of the ground the blob shadows and the sun's shadows lie on.
  float groundHeight = 0.0f;
  /// Outdoor cameras (Camera::outdoor): sky, haze and shadow colours.
  Vec3 skyZenith{0.32f, 0.56f, 0.88f};
  Vec3 skyHorizon{0.78f, 0.87f, 0.93f};
  Vec3 groundBounce{0.36f, 0.40f, 0.28f};
  float hazeStart = 55, hazeEnd = 210;
  Vec4 shadowColor{0.04f, 0.07f, 0.16f, 0.32f};
};

struct RenderStats {
  int drawCalls = 0;         ///< issued by the backend last frame (0 headless)
  int cameras = 0;           ///< cameras drawn last frame
  int instances = 0;         ///< mesh instances submitted last frame
  int visibleRenderers = 0;  ///< seen by the last visibility pass, of those it looked at
};

/// Add one to the engine before loading scenes (`engine.AddSystem(std::make_unique<RenderSystem>())`),
/// headless too: visibility events come from it. The window attaches the GL backend.
class RenderSystem : public System {
 public:
  explicit RenderSystem(RenderSettings settings = {});
  ~RenderSystem() override;

  /// The engine's system, or nullptr.
  static RenderSystem* Find(Engine& engine);

  /// Drawing backend; without one Render() only keeps statistics (headless).
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* Backend() const { return backend_.get(); }

  void SetScreenSize(int width, int height);
  Vec2 ScreenSize() const {
    return {static_cast<float>(settings_.screenWidth), static_cast<float>(settings_.screenHeight)};
  }
  /// Pixels per inch of the screen; 0 (or less) means unknown.
  void SetScreenDensity(float pixelsPerInch);
  float ScreenDensity() const { return settings_.pixelsPerInch; }
  /// Counts the changes of the screen's size or density: a layout that remembers the value it was
  /// made for can tell whether it is stale.
  std::uint64_t ScreenVersion() const { return screenVersion_; }

  using ScreenListenerId = std::uint32_t;
  /// `changed` is called at the start of the first frame after the screen's size or density changed
  /// (a window resize, a rotation, a move to another display), before any Start or Update, once per
  /// frame however many changes came, in the order the listeners were added. Several calls to
  /// SetScreenSize with the same size are no change. Returns an id for RemoveScreenListener.
  ScreenListenerId AddScreenListener(std::function<void()> changed);
  /// Safe from inside a listener (also for itself); unknown ids are ignored.
  void RemoveScreenListener(ScreenListenerId id);
  void BeginFrame(float deltaTime) override;
  RenderSettings& Settings() { return settings_; }
  const RenderStats& Stats() const { return stats_; }

  /// Enabled cameras in drawing order (depth, then the order they were enabled).
  std::vector<Camera*> Cameras() const;

  void AfterLateUpdate() override;
  void Render() override;

  /// With this on, a frame that would show exactly what the backend drew last is not drawn again
  /// (a menu or paused match that nothing moves costs no drawing); the window then keeps showing
  /// the last picture and does not present. Off by default (screenshots, tests, headless).
  void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  /// While suspended (the window hidden or in the background) nothing is drawn at all.
  void SetSuspended(bool on) { suspended_ = on; }
  /// The next frame is drawn whatever it shows (the window was uncovered, its picture lost).
  void InvalidateDrawnFrame() { shown_.Forget(); }
  /// Whether the last Render drew (and so needs presenting).
  bool DrewLastFrame() const { return drewLast_; }
  /// While held, the time moving surfaces (water) are drawn at stands still, so a paused match or a
  /// screen at rest shows no motion and costs no drawing; released, it goes on from where it stood.
  void HoldSurfaceTime(bool on) { surfaceTimeHeld_ = on; }
  bool SurfaceTimeHeld() const { return surfaceTimeHeld_; }

  /// Builds the draw list for the current state (used by Render; public for benchmarks and tests).
  const FrameDraw& BuildFrame();

  // Registration, called by the components themselves.
  void Register(Renderer& r);
  void Unregister(Renderer& r);
  void Register(Camera& c);
  void Unregister(Camera& c);
  /// Visibility of one renderer against the current cameras (no events).
  std::uint64_t ComputeCameraMask(const Renderer& r);
  /// Visibility passes run so far.
  long long PassCount() const { return pass_; }
  /// A renderer was asked IsVisible for the first time: from the next pass on, it is looked at.
  void ListenersChanged() { listenedStale_ = true; }

 private:
  struct CameraState {
    Camera* camera;
    CameraView view;
    Frustum frustum;
  };
  void PrepareCameras(std::vector<CameraState>& out) const;
  std::uint64_t MaskFor(const Renderer& r, const Bounds& b, const std::vector<CameraState>& cams) const;
  static bool Listened(const Renderer& r);
  void GatherListened();
  void Compact();

  RenderSettings settings_;
  std::uint64_t screenVersion_ = 0;
  std::uint64_t screenVersionTold_ = 0;  // the version the listeners last heard of
  struct ScreenListener {
    ScreenListenerId id;
    std::function<void()> changed;  // empty once removed (compacted after a dispatch)
  };
  std::vector<ScreenListener> screenListeners_;
  ScreenListenerId nextScreenListener_ = 1;
  bool tellingScreen_ = false;
  std::unique_ptr<RenderBackend> backend_;
  bool skipUnchanged_ = false, suspended_ = false, drewLast_ = false;
  bool surfaceTimeHeld_ = false;
  ShownFrame shown_;  // what the backend drew last
  RenderStats stats_;
  SlotList<Renderer, &Renderer::slot_> renderers_;  // registration order; holes closed after a pass
  SlotList<Camera, &Camera::slot_> cameras_;
  long long pass_ = 0;
  // The renderers a visibility pass looks at, in registration order: gathered again only when
  // registrations, questions or hooks change, since a walk over every renderer's flags is a cache miss
  // each (most renderers nobody listens to).
  std::vector<Renderer*> listened_;
  bool listenedStale_ = true;
  std::uint64_t listenedHooks_ = ~std::uint64_t{0};  // Object::HooksChangedCount when gathered
  std::vector<CameraState> passCameras_;             // cameras of the last visibility pass
  std::vector<CameraState> frameCameras_;            // cameras of the frame being built
  std::vector<CameraState> spotCameras_;             // cameras of an on-the-spot answer
  std::vector<Handle<Renderer>> pendingInvisible_;
  struct VisibilityEvent {
    Handle<Renderer> renderer;
    bool visible;
  };
  std::vector<VisibilityEvent> events_;  // scratch of one pass

  // Frame building, in stages (BuildFrame calls them in this order for each camera).
  void BeginFrameDraw();
  void BeginPass(const CameraState& cam, CameraPass& pass);
  void CollectRenderers(const CameraState& cam);
  void AddMesh(const CameraState& cam, const MeshRenderer& mr, const Bounds& bounds, const Mat4& model);
  void AddText(const CameraState& cam, const TextMesh& tm, const Bounds& bounds, const Mat4& model);
  void AddEffects(const CameraState& cam, const EffectPool& pool, const Bounds& bounds);
  void AddLabels(const EffectPool& pool, float depth, Vec3 right, Vec3 up);
  const Font* TextFont();  // the default font, looked up once a frame
  void EmitOpaque(CameraPass& pass);
  void EmitShadows(CameraPass& pass);
  void EmitTransparent(CameraPass& pass);

  // Frame building scratch, kept to avoid per-frame allocation.
  FrameDraw frame_;
  float time_ = 0;  // seconds of frames begun, for moving surfaces
  struct Bucket {
    const Mesh* mesh;
    bool receiveShadow;
    bool cutout;
    std::vector<DrawInstance> items;
  };
  // Finds or opens the bucket of `mesh` among the first `used` of `buckets`.
  static Bucket& BucketOf(std::vector<Bucket>& buckets, size_t& used, const Mesh* mesh, bool receiveShadow,
                          bool cutout);
  std::vector<Bucket> buckets_;
  size_t bucketsUsed_ = 0;
  std::vector<Bucket> shadowBuckets_;  // the sun's shadows, one per caster mesh
  size_t shadowBucketsUsed_ = 0;
  bool passShadows_ = false;  // the pass being built draws the sun's shadows
  Mat4 flatten_{1.0f};        // projects onto the ground along the light
  const Font* font_ = nullptr;
  bool fontTried_ = false;
  struct Sorted {
    float depth;
    std::uint32_t order;  // submission order: equal depths keep it
    const Mesh* mesh;     // null: a text mesh, vertices [textFirst, +textCount) of textScratch_
    DrawInstance instance;
    std::uint32_t textFirst = 0, textCount = 0;
  };
  std::vector<Sorted> transparentScratch_;
  std::vector<TextVertex> textScratch_;
  std::vector<DrawInstance> shadowScratch_;
};

}  // namespace engine
