#pragma once
// Small pieces of the controls demo yard: a distance meter on each demo body, a waypoint walker
// for the bodies that move on their own, and the looks that show what the sensors report.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
struct Material;
}  // namespace engine

namespace game {

class LeftRightTest;
class PieSlicesTable;

/// Adds up how far its object has moved, measured once a frame after the updates.
class DistanceMeter : public engine::Component {
 public:
  explicit DistanceMeter(std::string label) : Label(std::move(label)) {}
  std::string Label;       ///< what the body demonstrates (a component name)
  double Travelled = 0.0;  ///< units since the first frame

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 last_{0.0f};
};

/// Walks its object's kinematic rigid body round a loop of waypoints at a steady speed.
class WaypointWalker : public engine::Component {
 public:
  std::vector<engine::Vec3> Waypoints;  ///< world points, visited in order, then from the first again
  float Speed = 2.0f;                   ///< units per second

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Handle<engine::Rigidbody> body_;
  std::size_t next_ = 0;
};

/// Colours the slices of a ring from the ring's table (and a mark on each slice from its tag).
class SliceColours : public engine::Component {
 public:
  struct Slice {
    engine::Handle<engine::MeshRenderer> look;
    engine::Handle<engine::MeshRenderer> tagMark;
  };
  std::vector<Slice> Slices;  ///< in sibling order
  std::shared_ptr<engine::Material> Free, Engaged, MarkFree, MarkEngaged;

 protected:
  void LateUpdate() override;
};

/// Colours a body by what its containment test reports.
class InsideColour : public engine::Component {
 public:
  engine::Handle<LeftRightTest> Test;
  engine::Handle<engine::MeshRenderer> Look;
  std::shared_ptr<engine::Material> Outside, Inside;

 protected:
  void LateUpdate() override;
};

}  // namespace game
