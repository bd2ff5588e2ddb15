/*
 * Holds one process-wide handler pointer that SetMisuseHandler swaps and ReportMisuse calls, so a
 * failed check ends in whichever handler was installed last.
 */
#include "engine/core/misuse.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void AbortOnMisuse(const char* what, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "tagfield: engine misuse: %s (%s is false at %s:%d)\n", what, condition, file, line);
  std::abort();
}

MisuseHandler g_handler = AbortOnMisuse;

}  // namespace

MisuseHandler SetMisuseHandler(MisuseHandler handler) {
  const MisuseHandler previous = g_handler;
  // Null becomes the default here, so g_handler is never null and ReportMisuse calls it untested.
  g_handler = handler ? handler : AbortOnMisuse;
  return previous;
}

void ReportMisuse(const char* what, const char* condition, const char* file, int line) {
  g_handler(what, condition, file, line);
}

bool MisuseChecksOn() {
#if defined(TAGFIELD_ASSERTS) || !defined(NDEBUG)
  return true;
#else
  return false;
#endif
}

}  // namespace engine
