#pragma once
// Checks that name a caller's misuse of the engine: TAGFIELD_ASSERT(condition, "what was done
// wrong"). On in debug and sanitizer (test) builds, where a failed check calls the misuse handler
// (by default: the message, the condition and the place on stderr, then abort); compiled out of
// release builds, which behave as before.
namespace engine {

/// Called with what was done wrong, the failed condition's text and where it stands.
using MisuseHandler = void (*)(const char* what, const char* condition, const char* file, int line);

/// Installs `handler` (null: the default, which aborts) and returns the one it replaces; for tests
/// that check a misuse is caught.
MisuseHandler SetMisuseHandler(MisuseHandler handler);
/// Reports a failed check to the handler.
void ReportMisuse(const char* what, const char* condition, const char* file, int line);
/// Whether this build's engine checks (debug and sanitizer builds).
bool MisuseChecksOn();

}  // namespace engine

#if defined(TAGFIELD_ASSERTS) || !defined(NDEBUG)
#define TAGFIELD_ASSERT(condition, what) \
  ((condition) ? static_cast<void>(0) : ::engine::ReportMisuse(what, #condition, __FILE__, __LINE__))
#else
#define TAGFIELD_ASSERT(condition, what) static_cast<void>(0)
#endif
