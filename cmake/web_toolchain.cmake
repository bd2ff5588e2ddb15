# Settings every WebAssembly target shares (Debian's emscripten 3.1.6). The platform backend adds the
# browser's link options to the game; the node test programs get theirs in tests/.
#
# Exceptions: this emscripten has only JavaScript-based unwinding, where code compiled to catch sends
# every call that may throw through a JavaScript wrapper, and that costs the game a good part of its
# speed and size. So code compiles without exceptions, and only the files that throw or catch (listed
# with tagfield_web_exceptions) and the test programs compile with them; the program links with them
# so that those catches work. A try or throw in any other file fails to compile, which is the reminder.
add_compile_options(-fno-exceptions
  # libc++ 13 has only <experimental/coroutine>, which clang 14 warns it will stop supporting
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1
  # The link's optimiser inlines every function that has one caller, however large: main and the scene
  # registration grew into functions of about 100,000 instructions, and the engine's optimising
  # compiler then spent most of the start-up on them. Only small ones are merged into their caller.
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=1000)

# tagfield_web_exceptions(<target> <source>...): these sources of <target> throw or catch.
function(tagfield_web_exceptions target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fexceptions)
endfunction()

# emscripten's JavaScript passes at link time need acorn, which Debian installs outside node's own
# search path (node-acorn): every link runs with NODE_PATH pointing at it.
find_path(TAGFIELD_ACORN_ROOT acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAGFIELD_ACORN_ROOT)
  message(FATAL_ERROR "acorn for node is missing: run scripts/web.sh (package node-acorn)")
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=${TAGFIELD_ACORN_ROOT}")

# Programs run under node (the test suites, the headless game for measurements) link with these.
set(TAGFIELD_WEB_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # node 20 cannot wait for an asynchronous compile before main runs
    -sWASM_ASYNC_COMPILATION=0)

# Browsers give WebGL 2 (OpenGL ES 3.0) and OpenAL-on-WebAudio; no library to find.
add_library(gles INTERFACE)
target_link_options(gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(openal INTERFACE)
target_link_options(openal INTERFACE -lopenal)

