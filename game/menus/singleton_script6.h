#pragma once
// Keeps one instance of the object that carries it (the persistent services object) for the whole
// run: the first survives scene loads, any later one destroys itself when created.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

/// Carried only by the services object: the class keeps one instance whatever object carries it.
/// Add it before the object's other components, so that they can ask Doomed() when they wake.
class SingletonScript6 : public engine::Component {
 public:
  /// The surviving instance; null until the first is created and after it is gone.
  static inline engine::Handle<SingletonScript6> singletonScriptt;

  /// A live instance exists already: destroy this whole object. Otherwise become the instance and
  /// survive scene loads.
  void TestSingleton();

  /// True for a duplicate that TestSingleton condemned: the object's other components must register
  /// nothing and save nothing, or they could replace the live instance's state with their own.
  bool Doomed() const { return doomed_; }

  /// The live instance, if one exists and is not being destroyed.
  static SingletonScript6* Live();

 protected:
  void Awake() override { TestSingleton(); }

 private:
  bool doomed_ = false;
};

/// True when `component`'s object carries a SingletonScript6 that condemned it, or is being destroyed.
bool IsDoomedDuplicate(const engine::Component& component);

}  // namespace game
