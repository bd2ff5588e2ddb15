# The browser page (included from game/ so it can finish the tagfield target): tagfield.js, tagfield.wasm and
# tagfield.data (the game's data and font) beside index.html, the manifest, icons and service worker.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(bold_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set_target_properties(tagfield PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Asyncify lets the main loop wait for animation frames without leaving main (Window::RunFrames). With
# indirect calls ignored, it instruments only the functions that reach a wait through direct calls
# (main, the program's run and RunFrames, whatever the optimiser merged them into), found from the
# linked code itself, so no list of names has to follow the inlining; the rest runs at full speed.
# Hence a wait must never be reached through a std::function or a virtual call: RunFrames calls the
# frame through one and waits only between frames. (emscripten counts fsync as a wait too; here it
# returns at once, see page_fsync.js, so the save path's few functions carry instrumentation unused.)
# FS: the browser test reads the trace and the record through it.
target_link_options(tagfield PRIVATE -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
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
