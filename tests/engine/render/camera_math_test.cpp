// Camera conversions: round trips, known points, viewport rect offsets, for both projections.
#include "engine/render/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::CameraView;
using engine::Lens;
using engine::Projection;
using engine::Quat;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// The tolerance is absolute and the same for each component, so callers widen it for pixels and
// for distant points.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Sets the values of both projections, so only the projection field decides which are used. Later
// tests count on these numbers: orthographicSize is half the view's height, making it 10 units
// high, and depths run from 0.3 to 100.
Lens MakeLens(Projection p, Rect viewport = {0, 0, 1, 1}) {
  Lens l;
  l.projection = p;
  l.fieldOfView = 60;
  l.orthographicSize = 5;
  l.nearClip = 0.3f;
  l.farClip = 100;
  l.viewport = viewport;
  return l;
}

// A camera 16 up and 10 back along z, looking down at the origin (the main camera's follow pose).
Quat LookingAtOrigin(Vec3 from) { return engine::LookRotation(-from); }

struct Case {
  const char* name;
  Projection projection;
  Rect viewport;
  Vec3 position;
  Quat rotation;
};

// The follow pose takes its rotation from the offset {0, 16, 10}, not from its position, so from
// {5, 16, 7} it looks at {5, 0, -3}. The cases with small rects check that the rect's offset is
// applied in both directions.
const Case kCases[] = {
    {"perspective, identity", Projection::Perspective, {0, 0, 1, 1}, {0, 0, 0}, Quat(1, 0, 0, 0)},
    {"perspective, follow pose",
     Projection::Perspective,
     {0, 0, 1, 1},
     {5, 16, 7},
     LookingAtOrigin({0, 16, 10})},
    {"perspective, mini-map rect",
     Projection::Perspective,
     {0.7f, 0.05f, 0.25f, 0.3f},
     {2, 30, -1},
     engine::FromEuler({90, 0, 0})},
    {"orthographic, identity", Projection::Orthographic, {0, 0, 1, 1}, {0, 0, -10}, Quat(1, 0, 0, 0)},
    {"orthographic, turned",
     Projection::Orthographic,
     {0, 0, 1, 1},
     {3, 1, 2},
     engine::FromEuler({10, 35, 5})},
    {"orthographic, corner rect",
     Projection::Orthographic,
     {0.5f, 0.5f, 0.5f, 0.5f},
     {0, 50, 0},
     engine::FromEuler({90, 0, 0})},
};

TEST(CameraMath, ScreenWorldRoundTripsForEveryCase) {
  const Vec2 screen(1280, 720);
  // The z is the distance along the view direction. Some points lie outside the small rects, {0,
  // 0} for one, so the conversions must carry on past the rect's edge instead of clamping.
  const Vec3 screenPoints[] = {{640, 360, 5}, {0, 0, 1}, {1279, 719, 20}, {100, 600, 0.5f}, {900, 50, 60}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CameraView cam(MakeLens(c.projection, c.viewport), c.position, c.rotation, screen);
    for (Vec3 s : screenPoints) {
      const Vec3 world = cam.ScreenToWorldPoint(s);
      ExpectNear(cam.WorldToScreenPoint(world), s, 2e-2f);
      const Vec3 v = cam.ScreenToViewport(s);
      // The tolerance grows with depth because a small error on screen becomes a larger one in the
      // world farther away: 0.006 at depth 5, 0.061 at depth 60.
      ExpectNear(cam.ViewportToWorldPoint(v), world, 1e-3f * (1 + s.z));
      ExpectNear(cam.WorldToViewportPoint(world), v, 1e-4f * (1 + s.z));
    }
  }
}

TEST(CameraMath, ForwardProjectsToTheRectCentreAtItsDistance) {
  const Vec2 screen(1000, 500);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CameraView cam(MakeLens(c.projection, c.viewport), c.position, c.rotation, screen);
    // Forward is the camera's +Z. The point must land on the centre of the camera's own rect, not
    // of the screen, and keep its depth of 7.
    const Vec3 ahead = c.position + c.rotation * Vec3(0, 0, 7);
    const Rect& r = cam.PixelRect();
    ExpectNear(cam.WorldToScreenPoint(ahead), {r.x + r.width / 2, r.y + r.height / 2, 7}, 1e-2f);
    ExpectNear(cam.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});
  }
}

TEST(CameraMath, ScreenRightAndUpFollowTheCameraAxes) {
  // +X of the camera is screen right and +Y screen up, whatever the projection (left-handed world).
  for (Projection p : {Projection::Perspective, Projection::Orthographic}) {
    SCOPED_TRACE(p == Projection::Perspective ? "perspective" : "orthographic");
    const CameraView cam(MakeLens(p), {0, 0, 0}, Quat(1, 0, 0, 0), {800, 600});
    // The screen's centre is {400, 300}. Only the side is checked along the moved axis, because
    // how far the point shifts differs between the projections; the other coordinate must stay
    // put.
    const Vec3 right = cam.WorldToScreenPoint({1, 0, 10});
    const Vec3 up = cam.WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3);
    EXPECT_GT(up.y, 300);
    EXPECT_NEAR(up.x, 400, 1e-3);
  }
}

TEST(CameraMath, ViewportRectOffsetsScreenPoints) {
  // A mini-map in the bottom-right quarter: viewport (0,0) is that quarter's bottom-left pixel.
  const CameraView cam(MakeLens(Projection::Orthographic, {0.5f, 0, 0.5f, 0.5f}), {0, 20, 0},
                       engine::FromEuler({90, 0, 0}), {1000, 600});
  // The rect's fractions scale with the screen: 0.5 × 1000 = 500 for x and width, 0.5 × 600 = 300
  // for height.
  EXPECT_FLOAT_EQ(cam.PixelRect().x, 500);
  EXPECT_FLOAT_EQ(cam.PixelRect().width, 500);
  EXPECT_FLOAT_EQ(cam.PixelRect().height, 300);
  ExpectNear(cam.ViewportToScreen({0, 0, 3}), {500, 0, 3});
  ExpectNear(cam.ViewportToScreen({1, 1, 3}), {1000, 300, 3});
  // The offset goes off before the division: (750 - 500) / 500 = 0.5 and 150 / 300 = 0.5. The
  // depth passes through unchanged.
  ExpectNear(cam.ScreenToViewport({750, 150, 3}), {0.5f, 0.5f, 3});
  // Looking straight down with +Y up: the world point under the camera is the rect centre.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {750, 150, 20}, 1e-2f);
  // The rect's aspect sets the horizontal extent: 5 × (500/300) units to the right edge.
  ExpectNear(cam.ViewportToWorldPoint({1, 0.5f, 20}), {5.0f * 500 / 300, 0, 0}, 1e-3f);
}

TEST(CameraMath, OrthographicDepthGivesDistinctPlanes) {
  // The controls camera: the same screen point at two depths is two world points on one line.
  const CameraView cam(MakeLens(Projection::Orthographic), {0, 0, 0}, Quat(1, 0, 0, 0), {1280, 720});
  // Depth 0 lies in front of the near plane at 0.3 and must still convert: the clip planes do not
  // limit these functions.
  const Vec3 a = cam.ScreenToWorldPoint({200, 100, 0});
  const Vec3 b = cam.ScreenToWorldPoint({200, 100, 9.1f});
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(b.z - a.z, 9.1f, 1e-4);
  // Ortho extents: bottom-left corner pixel maps to (-size × aspect, -size).
  ExpectNear(cam.ScreenToWorldPoint({0, 0, 1}), {-5.0f * 1280 / 720, -5, 1});
}

TEST(CameraMath, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Lens lens = MakeLens(c.projection, c.viewport);
    const CameraView cam(lens, c.position, c.rotation, {1280, 720});
    // Outside the rects of both small-viewport cases, so a ray must also work for a pixel the
    // camera does not draw.
    const Vec2 s(700, 200);
    const engine::Ray ray = cam.ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5);
    // Projecting the origin back gives the near distance as its depth, in perspective too, where
    // the ray does not start at the eye.
    ExpectNear(cam.WorldToScreenPoint(ray.origin), {s.x, s.y, lens.nearClip}, 2e-2f);
    const Vec3 far = ray.GetPoint(30);
    const Vec3 onScreen = cam.WorldToScreenPoint(far);
    EXPECT_NEAR(onScreen.x, s.x, 2e-2);
    EXPECT_NEAR(onScreen.y, s.y, 2e-2);
    // Guards the direction: an orthographic ray running backwards would still pass the x and y
    // checks.
    EXPECT_GT(onScreen.z, lens.nearClip);
  }
}

TEST(CameraMath, FrustumKeepsWhatIsInViewOnly) {
  const CameraView cam(MakeLens(Projection::Perspective), {0, 0, 0}, Quat(1, 0, 0, 0), {1280, 720});
  const engine::Frustum f = cam.GetFrustum();
  struct Box {
    const char* name;
    Vec3 centre;
    bool inside;
  };
  // At depth 10 the view reaches 10 × tan(30°) × 1280 / 720 ≈ 10.26 to each side. The last box has
  // its centre beyond that at 10.7 but its near side within, so testing centres alone would
  // wrongly drop it.
  const Box boxes[] = {{"ahead", {0, 0, 10}, true},
                       {"behind", {0, 0, -10}, false},
                       {"far left", {-50, 0, 10}, false},
                       {"past far plane", {0, 0, 200}, false},
                       {"straddles the edge", {10.7f, 0, 10}, true}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(f.Intersects({b.centre, Vec3(0.5f)}), b.inside);
  }
}

}  // namespace

TEST(CameraMath, AHorizontalLimitNarrowsTheVerticalFieldOnWideScreensOnly) {
  engine::Lens lens;
  lens.fieldOfView = 50;
  lens.maxHorizontalFieldOfView = 75;
  struct Case {
    float aspect, vertical;
  };
  // 2·atan(tan(37.5°) / aspect): 46.7° at 16:9, 39.0° on a 19.5:9 phone; 4:3 keeps the 50°.
  const Case cases[] = {{16.0f / 9, 46.69f}, {19.5f / 9, 39.0f}, {4.0f / 3, 50.0f}, {0.5f, 50.0f}};
  // The limit takes effect above an aspect of tan(37.5°) / tan(25°) ≈ 1.65. At 4:3 the horizontal
  // angle is about 63.7°, under 75°, so the vertical 50° stays, as it does on a tall screen.
  for (const Case& c : cases)
    EXPECT_NEAR(engine::EffectiveFieldOfView(lens, c.aspect), c.vertical, 0.05f) << c.aspect;
  lens.maxHorizontalFieldOfView = 0;  // no limit
  // An aspect of 3 is well past the point where the limit of 75° would narrow the view, to about
  // 28.7°, so an unchanged 50° shows it is off.
  EXPECT_FLOAT_EQ(engine::EffectiveFieldOfView(lens, 3.0f), 50.0f);
  // The projection uses it: the horizontal half-extent at distance 1 is tan(37.5°).
  lens.maxHorizontalFieldOfView = 75;
  const engine::CameraView view(lens, {0, 0, 0}, engine::Quat(1, 0, 0, 0), {1950, 900});
  // The middle of the right edge at depth 1, so x is the tangent of half the horizontal angle:
  // about 0.767 with the limit, and about 1.01 if the projection still used the full 50°.
  const engine::Vec3 edge = view.ViewportToWorldPoint({1.0f, 0.5f, 1.0f});
  EXPECT_NEAR(edge.x, std::tan(glm::radians(37.5f)), 1e-3f);
}
