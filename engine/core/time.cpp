/*
 * Forwards every clock call to the engine that is current at that moment, and keeps no state here.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().SetFixedDeltaTime(seconds); }
// Narrowed to float, so small steps are lost as the seconds grow; the precise variant keeps the
// double.
float Time::TimeSinceStart() { return static_cast<float>(Engine::Current().TimeSinceStart()); }
double Time::TimeSinceStartPrecise() { return Engine::Current().TimeSinceStart(); }
long long Time::FrameCount() { return Engine::Current().FrameCount(); }

}  // namespace engine
