# The browser page (included from game/ so it can finish the tagfield target): tagfield.js, tagfield.wasm and
# tagfield.data (the game's data and font) beside index.html, the manifest, icons and service worker.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(bold_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set_target_properties(tagfield PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Asyncify lets the main loop wait for animation frames without leaving main (Window::RunFrames). Only
# the functions between main and that wait are instrumented, so the rest runs at full speed; a new
# caller of the loop must join the list.
set(asyncify_path main __main_argc_argv __original_main game::RunProgram* "game::(anonymous namespace)::RunInWindow*"
    engine::Window::RunFrames* engine::RunWindowed*
    # the exception-handling wrappers call through these
    dynCall_*)
list(JOIN asyncify_path "','" asyncify_list)
# FS: the browser test reads the trace and the record through it.
target_link_options(tagfield PRIVATE -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS -sASYNCIFY "SHELL:-sASYNCIFY_ONLY=['${asyncify_list}']"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/game_data.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${font}@${font}"
  "SHELL:--preload-file ${bold_font}@${bold_font}")
# A change of data must relink, so the packed file follows it.
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET tagfield APPEND PROPERTY LINK_DEPENDS ${data_files} ${CMAKE_CURRENT_LIST_DIR}/game_data.js
  ${PROJECT_SOURCE_DIR}/engine/platform/web/storage.js ${PROJECT_SOURCE_DIR}/engine/platform/web/memory_report.js)
# The page, manifest, icons and service worker, named by the content hashes of what was just linked.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET tagfield POST_BUILD
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_page.py ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}
  COMMENT "Page, manifest, icons and service worker")
set_property(TARGET tagfield APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/index.html
  ${CMAKE_CURRENT_LIST_DIR}/sw.js ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest
  ${CMAKE_CURRENT_LIST_DIR}/make_page.py)
