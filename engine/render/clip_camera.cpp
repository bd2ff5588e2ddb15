#include "engine/render/clip_camera.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

void ClipCamera::Refresh() {
  Camera* self = GetObject().GetComponent<Camera>();
  const Camera* source = Source.Get();
  if (!self || !source || !source->Orthographic()) return;
  const CameraView view = source->View();
  const Rect full = view.PixelRect();
  const Vec2 screen = source->ScreenSize();
  if (full.height <= 0 || screen.x <= 0 || screen.y <= 0) return;
  // The window's corners on screen, clipped to the source's own rectangle.
  const Vec2 half = WorldSize * 0.5f;
  const Vec3 a = view.WorldToScreenPoint(WorldCentre - Vec3(half.x, half.y, 0));
  const Vec3 b = view.WorldToScreenPoint(WorldCentre + Vec3(half.x, half.y, 0));
  const float x0 = std::clamp(std::min(a.x, b.x), full.x, full.x + full.width);
  const float x1 = std::clamp(std::max(a.x, b.x), full.x, full.x + full.width);
  const float y0 = std::clamp(std::min(a.y, b.y), full.y, full.y + full.height);
  const float y1 = std::clamp(std::max(a.y, b.y), full.y, full.y + full.height);
  const float h = std::max(y1 - y0, 1.0f);
  self->lens = source->lens;
  self->lens.projection = Projection::Orthographic;
  self->lens.orthographicSize = source->lens.orthographicSize * h / full.height;
  self->lens.viewport = {x0 / screen.x, y0 / screen.y, (x1 - x0) / screen.x, h / screen.y};
  // Stand where the source stands, shifted to the window's centre on screen, so both map a world
  // point to the same pixel.
  const Transform& from = source->GetTransform();
  const Vec3 depthPoint = view.WorldToScreenPoint(WorldCentre);
  const Vec3 centre = view.ScreenToWorldPoint({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, depthPoint.z});
  const Vec3 forward = from.Rotation() * Vec3(0, 0, 1);
  Transform& t = GetTransform();
  t.SetPosition(centre - forward * depthPoint.z);
  t.SetRotation(from.Rotation());
}

}  // namespace engine
