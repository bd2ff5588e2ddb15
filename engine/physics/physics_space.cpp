#include "engine/physics/physics_space.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/overlap_order.h"
#include "engine/physics/primitive_overlap.h"

namespace engine::physics {

struct BulletWorld;

struct Body {
  std::uint32_t serial = 0;
  void* user = nullptr;
  Shape shape;
  Motion requested = Motion::Static;
  Motion motion = Motion::Static;  // effective: a mesh cannot be simulated, so Dynamic is Kinematic
  bool trigger = false;
  bool solidOnly = false;
  int layer = kLayerDefault;
  std::uint32_t owner = 0;
  float mass = 1;
  bool gravity = true;
  Vec3 linearFactor{1.0f}, angularFactor{1.0f};
  bool inWorld = false;
  std::uint32_t placedFor = 0;         // the step its pose last changed before (see Space::Impl::steps)
  struct BulletWorld* home = nullptr;  // the Bullet world it is in while inWorld
  std::vector<float> meshVertices;     // scaled copy Bullet reads in place
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btRigidBody> object;
};

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Whether two bodies are paired at all. Static-static never meets; two solid non-dynamic bodies
// would neither push nor report, so they are not paired either.
bool Meets(const Body& a, const Body& b, const CollisionMatrix& m) {
  if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
  if (a.owner != 0 && a.owner == b.owner) return false;
  if ((a.solidOnly && !a.trigger && b.trigger) || (b.solidOnly && !b.trigger && a.trigger)) return false;
  if (!a.trigger && !b.trigger && a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) return false;
  return m.Collides(a.layer, b.layer);
}

struct PairFilter : btOverlapFilterCallback {
  const CollisionMatrix* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // The layers first, from the proxies the broadphase holds already (Add files each body's layer
    // bit and matrix row there): most bounding-box overlaps are of layers that never meet, and this
    // spares reading both bodies for them. The same answer Meets would give.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    const Body* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && Meets(*a, *b, *matrix);
  }
};

bool Contains(const Body& b, Vec3 point) {
  if (b.shape.type == ShapeType::Mesh) return false;
  const btTransform& t = b.object->getWorldTransform();
  return ClosestPoint(b.shape, Pose{FromBt(t.getOrigin()), FromBt(t.getRotation())}, point) == point;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, Vec3 origin, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), origin_(origin), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* b = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!b || !(mask_ & LayerBit(b->layer))) return false;
    return triggers_ || !b->trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports a ray that starts inside a convex shape as a hit at distance 0; a ray cast
    // from inside a volume should see what lies beyond it instead.
    if (r.m_hitFraction <= btScalar(1e-6) && Contains(*BodyOf(r.m_collisionObject), origin_))
      return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Vec3 origin_;
  std::uint32_t mask_;
  bool triggers_;
};

// A trigger pair of convex primitives as Bullet would test it: a box against another box in full,
// against anything else as its core grown by its margin (GJK and the sphere-box test read it so).
std::optional<Primitive> PrimitiveOf(const btCollisionObject& o, bool againstBox) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  Primitive p;
  p.origin = FromBt(t.getOrigin());
  const btMatrix3x3& m = t.getBasis();
  for (int col = 0; col < 3; ++col) p.axes[col] = Vec3(m[0][col], m[1][col], m[2][col]);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      p.core = Primitive::Core::Box;
      if (againstBox) {
        p.half = FromBt(box->getHalfExtentsWithMargin());
      } else {
        p.half = FromBt(box->getHalfExtentsWithoutMargin());
        p.round = box->getMargin();
      }
      return p;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      p.core = Primitive::Core::Point;
      p.round = static_cast<const btSphereShape*>(shape)->getRadius();
      return p;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      p.core = Primitive::Core::Segment;
      p.half = Vec3(0, capsule->getHalfHeight(), 0);
      p.round = capsule->getRadius();
      return p;
    }
    default:
      return std::nullopt;
  }
}

bool IsBox(const btCollisionObject& o) {
  return o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

}  // namespace

// One Bullet world. A space has two: layers that meet only one another (the detection boxes) live
// in one of their own, so that their moves never walk the level's static bodies they cannot meet.
struct BulletWorld {
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<Overlap>* touches = nullptr;
    bool quickTriggers = true;
    std::uint32_t step = 0;  // the step being taken, from 1 (0: answers are not kept)
  };
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  BulletWorld(btCollisionConfiguration& config, btOverlapFilterCallback& filter,
              std::vector<Overlap>& touches, bool quickTriggers)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    dispatcher.touches = &touches;
    dispatcher.quickTriggers = quickTriggers;
    dispatcher.setNearCallback(&NearCallback);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only moved bodies need fresh bounds; static ones are refreshed when SetPose moves them.
    world.setForceUpdateAllAabbs(false);
  }

  // A pair with a trigger only asks whether the two touch: a yes/no test instead of Bullet's
  // contact manifold (box-box clipping, GJK and EPA, kept points), for the shapes it knows. Every
  // other pair goes the usual way.
  // Closer to touching than this (world units), rounding decides, and Bullet's own test has the
  // last word as before. Level geometry and spawn points on a grid put many pairs exactly at
  // touching distance (a body beside a wall, detection boxes a box apart).
  static constexpr float kUndecided = 2e-3f;

  static void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& d) {
    // Its manifold would hold the points of the last undecided step.
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    d.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }

  // The answer for a pair is kept in it (its spare word: the step it was found in, and what it
  // was) and stands while neither body moves: a field standing still, as before a match starts,
  // asks the same question of the same pairs every step. An undecided pair of our shapes goes to
  // Bullet once and then stands too: with the poses unchanged, Bullet's tests (box-box, sphere-box,
  // capsule-capsule, GJK without perturbation) find the same points again, so the manifold it left
  // holds the answer it would give. Dynamic bodies move in the step itself, so their pairs are
  // asked afresh.
  enum Kept : std::uint32_t {
    kNothingKept = 0,
    kApart = 1,
    kTouching = 2,
    kBulletDecides = 3,
    kBulletsManifold = 4,
  };
  static constexpr int kKeptBits = 3;
  static constexpr std::uint32_t kLastKeptStep = 0xffffffffu >> kKeptBits;  // the step's share of the word
  static void Keep(btBroadphasePair& pair, std::uint32_t step, Kept what) {
    pair.m_internalTmpValue = step == 0 ? 0 : static_cast<int>(step << kKeptBits | what);
  }
  // What was kept for the pair, if it still stands.
  static Kept KeptFor(const btBroadphasePair& pair, const Body& a, const Body& b) {
    const auto word = static_cast<std::uint32_t>(pair.m_internalTmpValue);
    return word != 0 && StillStanding(a, b, word >> kKeptBits)
               ? static_cast<Kept>(word & ((1u << kKeptBits) - 1))
               : kNothingKept;
  }
  static bool StillStanding(const Body& a, const Body& b, std::uint32_t since) {
    return a.motion != Motion::Dynamic && b.motion != Motion::Dynamic && a.placedFor <= since &&
           b.placedFor <= since;
  }

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto& dispatcher = static_cast<Dispatcher&>(d);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Body* a = BodyOf(o0);
    const Body* b = BodyOf(o1);
    if (dispatcher.quickTriggers && a && b && (a->trigger || b->trigger)) {
      if (a->serial > b->serial) std::swap(a, b);
      const std::uint32_t step = StillStanding(*a, *b, dispatcher.step) ? dispatcher.step : 0;
      Kept answer = KeptFor(pair, *a, *b);
      if (answer == kBulletsManifold) return;
      if (answer == kNothingKept) {
        const bool boxes = IsBox(*o0) && IsBox(*o1);
        const std::optional<Primitive> pa = PrimitiveOf(*o0, boxes), pb = PrimitiveOf(*o1, boxes);
        const float gap = pa && pb ? Gap(*pa, *pb) : 0.0f;
        answer = !pa || !pb || std::abs(gap) <= kUndecided ? kBulletDecides
                 : gap <= 0 && d.needsCollision(o0, o1)    ? kTouching
                                                           : kApart;
        if (answer != kBulletDecides) DropAlgorithm(pair, d);
        Keep(pair, step, answer == kBulletDecides && pa && pb ? kBulletsManifold : answer);
      }
      if (answer == kTouching) dispatcher.touches->push_back(Overlap{a->serial, b->serial, a->user, b->user});
      if (answer != kBulletDecides) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }
};

struct Space::Impl {
  SpaceSettings settings;
  btDefaultCollisionConfiguration config;
  PairFilter filter;
  std::vector<Overlap> touches;  // trigger pairs of the last step found by BulletWorld::NearCallback
  BulletWorld main{config, filter, touches, settings.quickTriggers};
  BulletWorld isolated{config, filter, touches, settings.quickTriggers};
  CollisionMatrix matrix = CollisionMatrix::Defaults();
  std::vector<std::unique_ptr<Body>> bodies;  // in serial order
  std::uint32_t nextSerial = 1;
  // Steps taken. Pair answers are no longer kept (step 0) once the count outgrows their share.
  std::uint32_t steps = 0;
  std::vector<Overlap> orderScratch;  // CollectOverlaps' sorting room, kept between steps

  explicit Impl(SpaceSettings s) : settings(s) {
    filter.matrix = &matrix;
    for (BulletWorld* w : {&main, &isolated}) w->world.setGravity(btVector3(0, -9.81f, 0));
  }

  // A group of layers that meet only one another (the detection volumes) is set apart from the
  // group of the default layer, where the level's bodies are.
  BulletWorld& WorldFor(const Body& b) {
    return settings.quickTriggers && !(matrix.Group(b.layer) & LayerBit(kLayerDefault)) ? isolated : main;
  }

  void BuildShape(Body& b) {
    b.meshInterface.reset();
    b.meshVertices.clear();
    b.meshIndices.clear();
    const Shape& s = b.shape;
    switch (s.type) {
      case ShapeType::Box:
        b.btShape = std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(s.halfExtents), Vec3(1e-3f))));
        break;
      case ShapeType::Sphere:
        b.btShape = std::make_unique<btSphereShape>(std::max(std::abs(s.radius), 1e-3f));
        break;
      case ShapeType::Capsule:
        b.btShape = std::make_unique<btCapsuleShape>(std::max(std::abs(s.radius), 1e-3f),
                                                     2 * std::max(s.halfSegment, 0.0f));
        break;
      case ShapeType::Mesh: {
        if (s.mesh) {
          const auto& v = s.mesh->vertices;
          for (const Vec3& p : v) {
            const Vec3 q = p * s.meshScale;
            b.meshVertices.insert(b.meshVertices.end(), {q.x, q.y, q.z});
          }
          const auto& idx = s.mesh->indices;
          for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size())
              continue;  // bad index
            b.meshIndices.insert(b.meshIndices.end(), {static_cast<int>(idx[i]), static_cast<int>(idx[i + 1]),
                                                       static_cast<int>(idx[i + 2])});
          }
        }
        if (b.meshIndices.empty()) {
          b.btShape = std::make_unique<btEmptyShape>();
        } else {
          b.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
              static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(),
              3 * static_cast<int>(sizeof(int)), static_cast<int>(b.meshVertices.size() / 3),
              b.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
          b.btShape = std::make_unique<btBvhTriangleMeshShape>(b.meshInterface.get(), true);
        }
        break;
      }
    }
  }

  void ApplyState(Body& b) {
    btRigidBody& o = *b.object;
    b.motion = b.requested;
    if (b.motion == Motion::Dynamic && b.shape.type == ShapeType::Mesh) b.motion = Motion::Kinematic;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    if (b.motion == Motion::Dynamic) {
      btVector3 inertia(0, 0, 0);
      const float mass = b.mass > 0 ? b.mass : 1.0f;
      b.btShape->calculateLocalInertia(mass, inertia);
      o.setMassProps(mass, inertia);
      o.setLinearFactor(ToBt(b.linearFactor));
      o.setAngularFactor(ToBt(b.angularFactor));
      int rbFlags = o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
      if (!b.gravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
      o.setFlags(rbFlags);
      o.setGravity(b.gravity ? main.world.getGravity() : btVector3(0, 0, 0));
    } else {
      o.setMassProps(0, btVector3(0, 0, 0));
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
      o.setGravity(btVector3(0, 0, 0));
    }
    o.updateInertiaTensor();
    // Moving bodies never sleep: a sleeping pair stops being tested, and triggers must keep seeing them.
    if (b.motion == Motion::Static)
      o.forceActivationState(ISLAND_SLEEPING);
    else
      o.forceActivationState(DISABLE_DEACTIVATION);
  }

  void Add(Body& b) {
    // Group and mask carry the layer and its matrix row for PairFilter's quick test; a body's layer
    // or the matrix changing re-adds it.
    b.home = &WorldFor(b);
    b.home->world.addRigidBody(b.object.get(), static_cast<int>(LayerBit(b.layer)),
                               static_cast<int>(matrix.Mask(b.layer)));
    // addRigidBody puts static bodies to sleep and overwrites gravity; restore what we chose.
    ApplyState(b);
    b.inWorld = true;
  }
  void Remove(Body& b) {
    b.home->world.removeRigidBody(b.object.get());
    b.home = nullptr;
    b.inWorld = false;
    // As Bullet drops the manifolds of a body taken out, so the overlaps it is in go too.
    std::erase_if(touches, [&](const Overlap& o) { return o.serialA == b.serial || o.serialB == b.serial; });
  }
  template <class F>
  void Refile(Body& b, F&& change) {
    const bool was = b.inWorld;
    if (was) Remove(b);
    change();
    ApplyState(b);
    if (was) Add(b);
  }
};

Space::Space(SpaceSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

Space::~Space() {
  for (auto& b : impl_->bodies)
    if (b->inWorld) impl_->Remove(*b);
}

Body* Space::Create(const BodyDesc& desc) {
  auto body = std::make_unique<Body>();
  Body& b = *body;
  b.serial = impl_->nextSerial++;
  b.user = desc.user;
  b.shape = desc.shape;
  b.requested = desc.motion;
  b.trigger = desc.trigger;
  b.solidOnly = desc.solidOnly;
  b.layer = desc.layer;
  b.owner = desc.owner;
  b.mass = desc.mass;
  b.gravity = desc.gravity;
  b.linearFactor = desc.linearFactor;
  b.angularFactor = desc.angularFactor;
  impl_->BuildShape(b);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.btShape.get());
  info.m_startWorldTransform = ToBt(desc.pose);
  info.m_friction = 0.5f;
  b.object = std::make_unique<btRigidBody>(info);
  b.object->setUserPointer(&b);
  impl_->ApplyState(b);
  impl_->bodies.push_back(std::move(body));
  return &b;
}

void Space::Destroy(Body* body) {
  if (!body) return;
  if (body->inWorld) impl_->Remove(*body);
  auto& v = impl_->bodies;
  v.erase(std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == body; }));
}

std::uint32_t Space::Serial(const Body* body) { return body->serial; }

void Space::SetInWorld(Body* body, bool in) {
  if (in == body->inWorld) return;
  if (in) {
    // Whatever it moved while out of the world is a placement, not a motion.
    body->object->setInterpolationWorldTransform(body->object->getWorldTransform());
    impl_->Add(*body);
  } else {
    impl_->Remove(*body);
  }
}
bool Space::SetApart(const Body* body) const { return body->inWorld && body->home == &impl_->isolated; }

bool Space::InWorld(const Body* body) const { return body->inWorld; }

void Space::SetPose(Body* body, const Pose& pose, bool teleport) {
  btRigidBody& o = *body->object;
  const btTransform t = ToBt(pose);
  o.setWorldTransform(t);
  body->placedFor = impl_->steps + 1;
  if (teleport || body->motion != Motion::Kinematic) o.setInterpolationWorldTransform(t);
  if (body->inWorld && body->motion == Motion::Static) body->home->world.updateSingleAabb(&o);
}

Pose Space::GetPose(const Body* body) const {
  const btTransform& t = body->object->getWorldTransform();
  return Pose{FromBt(t.getOrigin()), glm::normalize(FromBt(t.getRotation()))};
}

void Space::SetShape(Body* body, const Shape& shape) {
  if (body->shape.SameAs(shape)) return;
  impl_->Refile(*body, [&] {
    body->shape = shape;
    auto old = std::move(body->btShape);  // the body still points at it until replaced
    auto oldInterface = std::move(body->meshInterface);
    auto oldVertices = std::move(body->meshVertices);
    auto oldIndices = std::move(body->meshIndices);
    impl_->BuildShape(*body);
    body->object->setCollisionShape(body->btShape.get());
  });
}
const Shape& Space::GetShape(const Body* body) const { return body->shape; }

void Space::SetMotion(Body* body, Motion motion) {
  if (body->requested == motion) return;
  const Vec3 keep = Velocity(body);
  impl_->Refile(*body, [&] { body->requested = motion; });
  // Kinematic -> dynamic keeps moving as it was moved; dynamic -> kinematic stops.
  if (body->motion == Motion::Dynamic) body->object->setLinearVelocity(ToBt(keep));
}
Motion Space::GetMotion(const Body* body) const { return body->motion; }

void Space::SetTrigger(Body* body, bool trigger) {
  if (body->trigger == trigger) return;
  impl_->Refile(*body, [&] { body->trigger = trigger; });
}
void Space::SetSolidOnly(Body* body, bool solidOnly) {
  if (body->solidOnly == solidOnly) return;
  impl_->Refile(*body, [&] { body->solidOnly = solidOnly; });
}
void Space::SetLayer(Body* body, int layer) {
  if (body->layer == layer) return;
  impl_->Refile(*body, [&] { body->layer = layer; });
}
void Space::SetOwner(Body* body, std::uint32_t owner) {
  if (body->owner == owner) return;
  impl_->Refile(*body, [&] { body->owner = owner; });
}
void Space::SetMass(Body* body, float mass) {
  body->mass = mass;
  if (body->motion == Motion::Dynamic) impl_->ApplyState(*body);
}
void Space::SetGravity(Body* body, bool on) {
  body->gravity = on;
  if (body->motion == Motion::Dynamic) impl_->ApplyState(*body);
}
void Space::SetFactors(Body* body, Vec3 linear, Vec3 angular) {
  body->linearFactor = linear;
  body->angularFactor = angular;
  if (body->motion == Motion::Dynamic) impl_->ApplyState(*body);
}
void Space::SetFriction(Body* body, float friction) { body->object->setFriction(friction); }
float Space::Friction(const Body* body) const { return body->object->getFriction(); }

Vec3 Space::Velocity(const Body* body) const { return FromBt(body->object->getLinearVelocity()); }
void Space::SetVelocity(Body* body, Vec3 velocity) {
  if (body->motion == Motion::Dynamic) body->object->setLinearVelocity(ToBt(velocity));
}
Vec3 Space::AngularVelocity(const Body* body) const { return FromBt(body->object->getAngularVelocity()); }
void Space::SetAngularVelocity(Body* body, Vec3 velocity) {
  if (body->motion == Motion::Dynamic) body->object->setAngularVelocity(ToBt(velocity));
}

void Space::SetWorldGravity(Vec3 gravity) {
  for (BulletWorld* w : {&impl_->main, &impl_->isolated}) w->world.setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies)
    if (b->motion == Motion::Dynamic) impl_->ApplyState(*b);
}

void Space::SetMatrix(const CollisionMatrix& matrix) {
  if (matrix == impl_->matrix) return;
  // Pairs are filtered when they form: re-file everything so existing pairs obey the new matrix.
  std::vector<Body*> in;
  for (auto& b : impl_->bodies)
    if (b->inWorld) {
      in.push_back(b.get());
      impl_->Remove(*b);
    }
  impl_->matrix = matrix;
  for (Body* b : in) impl_->Add(*b);
}
const CollisionMatrix& Space::Matrix() const { return impl_->matrix; }

void Space::Step(float dt) {
  if (dt <= 0) return;
  impl_->touches.clear();
  if (impl_->steps < BulletWorld::kLastKeptStep) ++impl_->steps;
  const std::uint32_t step = impl_->steps < BulletWorld::kLastKeptStep ? impl_->steps : 0;
  // maxSubSteps 0: exactly one step of dt (the engine owns the fixed-step clock).
  for (BulletWorld* w : {&impl_->main, &impl_->isolated}) {
    w->dispatcher.step = step;
    if (w->world.getNumCollisionObjects() > 0) w->world.stepSimulation(dt, 0);
  }
}

void Space::CollectOverlaps(std::vector<Overlap>& out) const {
  out.assign(impl_->touches.begin(), impl_->touches.end());
  for (const BulletWorld* w : {&impl_->main, &impl_->isolated}) {
    const btCollisionDispatcher& d = w->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
      const Body* a = BodyOf(m->getBody0());
      const Body* b = BodyOf(m->getBody1());
      if (!a || !b || (!a->trigger && !b->trigger)) continue;
      bool touching = false;
      // Manifolds keep points a little beyond contact (Bullet's breaking threshold): only depth counts.
      for (int j = 0; j < m->getNumContacts() && !touching; ++j)
        touching = m->getContactPoint(j).getDistance() <= 0;
      if (!touching) continue;
      if (a->serial > b->serial) std::swap(a, b);
      out.push_back(Overlap{a->serial, b->serial, a->user, b->user});
    }
  }
  OrderOverlaps(out, impl_->orderScratch);
}

std::optional<RayResult> Space::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                        std::uint32_t layerMask, bool hitTriggers) const {
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len)) return std::nullopt;
  // Bullet needs an end point; "unbounded" is far beyond any level.
  const float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  RayCallback cb(from, to, origin, layerMask, hitTriggers);
  // One callback through both worlds: it keeps the nearest hit of either.
  for (BulletWorld* w : {&impl_->main, &impl_->isolated}) w->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return RayResult{BodyOf(cb.m_collisionObject)->user, FromBt(cb.m_hitPointWorld),
                   FromBt(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction * dist};
}

int Space::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace engine::physics
