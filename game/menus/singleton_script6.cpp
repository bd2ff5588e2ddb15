/*
 * Lets the first instance to wake register itself in a static handle, while a later one marks
 * itself doomed and has its object destroyed.
 */
#include "game/menus/singleton_script6.h"

#include "engine/core/object.h"

namespace game {

SingletonScript6* SingletonScript6::Live() {
  SingletonScript6* s = singletonScriptt.Get();
  // An instance whose object is being destroyed counts as none, so a successor can register.
  return s && !s->GetObject().IsDestroyed() ? s : nullptr;
}

void SingletonScript6::TestSingleton() {
  if (SingletonScript6* live = Live(); live && live != this) {
    doomed_ = true;
    engine::Destroy(GetObject());
    return;
  }
  singletonScriptt = this;
  engine::DontDestroyOnLoad(GetObject());
}

bool IsDoomedDuplicate(const engine::Component& component) {
  const engine::Object& o = component.GetObject();
  if (o.IsDestroyed()) return true;
  const SingletonScript6* s = o.GetComponent<SingletonScript6>();
  return s && s->Doomed();
}

}  // namespace game
