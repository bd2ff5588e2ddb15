#pragma once
// What the platform running a test program can reproduce. The WebAssembly build's programs run under
// node: its emulated file system has no fifos, hard links or file size limit, GoogleTest cannot capture its
// stderr (the runtime writes it from JavaScript), a program is a .js script that cannot start other
// programs, and physics results differ from the native build's in the last bits (each is
// deterministic on its own).
namespace test {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kWasmBuild = true;
#else
inline constexpr bool kWasmBuild = false;
#endif

/// Fifos behave as on Linux (a read must not block on one).
inline constexpr bool kHasFifos = !kWasmBuild;
/// testing::internal::CaptureStderr sees what the program writes to stderr.
inline constexpr bool kCanCaptureStderr = !kWasmBuild;
/// link() makes hard links (the browser build's file system has none).
inline constexpr bool kHasHardLinks = !kWasmBuild;
/// popen, system and fork can start another program (a checking script).
inline constexpr bool kCanRunCommands = !kWasmBuild;
/// A program's file name as the file system shows it.
inline constexpr const char* kProgramSuffix = kWasmBuild ? ".js" : "";

}  // namespace test

/// Skips the rest of a test that reads the program's stderr where GoogleTest cannot capture it.
#define TAGFIELD_SKIP_WITHOUT_STDERR_CAPTURE()                                      \
  do {                                                                              \
    if (!test::kCanCaptureStderr) GTEST_SKIP() << "stderr cannot be captured here"; \
  } while (false)
