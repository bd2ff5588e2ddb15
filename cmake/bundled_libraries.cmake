# Third-party libraries built from source, for targets that cannot use Debian's binary packages (the
# WebAssembly build). The archives hold exactly the versions Debian packages; each is checked against
# SHA256SUMS, unpacked once into the build tree under a folder named by its checksum (a changed archive
# unpacks afresh, an unchanged one is reused), and built here with warnings off.
# The archives are kept in the repository (about 0.7 MB), so a fresh clone builds anywhere.
set(TAGFIELD_THIRD_PARTY_DIR "${PROJECT_SOURCE_DIR}/third_party" CACHE PATH
    "Folder with the library source archives and their SHA256SUMS")

# tagfield_unpack(<archive> <out_var>): sets <out_var> to the unpacked archive's top folder.
function(tagfield_unpack archive out_var)
  set(path "${TAGFIELD_THIRD_PARTY_DIR}/${archive}")
  set(sums "${TAGFIELD_THIRD_PARTY_DIR}/SHA256SUMS")
  if(NOT EXISTS "${path}" OR NOT EXISTS "${sums}")
    message(FATAL_ERROR "missing ${path} or ${sums}; set TAGFIELD_THIRD_PARTY_DIR to the folder that holds "
                        "the library archives")
  endif()
  file(STRINGS "${sums}" lines REGEX "  ${archive}$")
  if(NOT lines)
    message(FATAL_ERROR "${sums} lists no checksum for ${archive}")
  endif()
  list(GET lines 0 line)
  string(SUBSTRING "${line}" 0 64 expected)
  file(SHA256 "${path}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${archive}: SHA-256 ${actual} differs from ${expected} in SHA256SUMS")
  endif()
  string(SUBSTRING "${actual}" 0 16 short)
  string(REGEX REPLACE "\\.tar\\.xz$" "" stem "${archive}")
  set(dir "${CMAKE_BINARY_DIR}/third_party/${stem}-${short}")
  if(NOT EXISTS "${dir}/.unpacked")
    file(REMOVE_RECURSE "${dir}")
    file(ARCHIVE_EXTRACT INPUT "${path}" DESTINATION "${dir}")
    file(TOUCH "${dir}/.unpacked")
  endif()
  # Each archive holds one top folder named after the library and version.
  file(GLOB top LIST_DIRECTORIES true "${dir}/*")
  list(FILTER top EXCLUDE REGEX "/\\.unpacked$")
  set(${out_var} "${top}" PARENT_SCOPE)
endfunction()

# A static library of third-party sources: no project warnings, its headers SYSTEM for our code.
function(tagfield_bundled name)
  cmake_parse_arguments(B "" "" "SOURCES;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${B_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${B_INCLUDES})
  target_compile_options(${name} PRIVATE -w)
endfunction()

tagfield_unpack(bullet3-3.24-src.tar.xz bullet_dir)
file(GLOB_RECURSE bullet_sources "${bullet_dir}/src/LinearMath/*.cpp" "${bullet_dir}/src/BulletCollision/*.cpp"
     "${bullet_dir}/src/BulletDynamics/*.cpp")
tagfield_bundled(bullet SOURCES ${bullet_sources} INCLUDES "${bullet_dir}/src")

tagfield_unpack(recastnavigation-e75adf8-src.tar.xz recast_dir)
file(GLOB recast_sources "${recast_dir}/Recast/Source/*.cpp" "${recast_dir}/Detour/Source/*.cpp"
     "${recast_dir}/DetourCrowd/Source/*.cpp")
tagfield_bundled(recast SOURCES ${recast_sources}
  INCLUDES "${recast_dir}/Recast/Include" "${recast_dir}/Detour/Include" "${recast_dir}/DetourCrowd/Include")

tagfield_unpack(utf8proc-2.8.0-src.tar.xz utf8proc_dir)
tagfield_bundled(utf8proc SOURCES "${utf8proc_dir}/utf8proc.c" INCLUDES "${utf8proc_dir}")
# Static use: no dllimport/visibility games (Debian's pkg-config file says the same).
target_compile_definitions(utf8proc PUBLIC UTF8PROC_STATIC)

# Header-only libraries come from Debian's packages; a folder of links to just those keeps the rest of
# /usr/include (the host's C library) out of the cross build.
set(header_links "${CMAKE_BINARY_DIR}/third_party/host_headers")
file(MAKE_DIRECTORY "${header_links}")
foreach(entry glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${entry}")
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${entry}" "${header_links}/${entry}" SYMBOLIC)
endforeach()
add_library(host_headers INTERFACE)
target_include_directories(host_headers SYSTEM INTERFACE "${header_links}")
add_library(glm::glm ALIAS host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS host_headers)
add_library(CLI11::CLI11 ALIAS host_headers)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE "${header_links}/stb")

# GoogleTest from the sources Debian's googletest package ships, for the test suites run under node.
if(TAGFIELD_BUILD_TESTS)
  set(gtest_root /usr/src/googletest)
  if(NOT EXISTS "${gtest_root}/googletest/src/gtest-all.cc")
    message(FATAL_ERROR "${gtest_root} is missing: run scripts/deps.sh (package googletest)")
  endif()
  tagfield_bundled(gtest SOURCES "${gtest_root}/googletest/src/gtest-all.cc"
    INCLUDES "${gtest_root}/googletest/include")
  target_include_directories(gtest PRIVATE "${gtest_root}/googletest")
  tagfield_bundled(gmock SOURCES "${gtest_root}/googlemock/src/gmock-all.cc"
    INCLUDES "${gtest_root}/googlemock/include")
  target_include_directories(gmock PRIVATE "${gtest_root}/googlemock")
  target_link_libraries(gmock PUBLIC gtest)
  tagfield_bundled(gtest_main SOURCES "${gtest_root}/googletest/src/gtest_main.cc")
  target_link_libraries(gtest_main PUBLIC gtest)
  foreach(lib gtest gmock gtest_main)
    target_compile_options(${lib} PRIVATE -fexceptions)  # as the test programs are built
  endforeach()
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gmock ALIAS gmock)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
