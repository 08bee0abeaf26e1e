# The browser build's libraries, as the targets and variables the desktop's
# find_package and pkg-config calls give, so the layers' CMake files are the
# same for both builds. tools/web/build-deps.sh builds them and writes the
# file naming their folders; PARKING_WEB_DEPS_FILE points at it.
if(NOT PARKING_WEB_DEPS_FILE OR NOT EXISTS "${PARKING_WEB_DEPS_FILE}")
  message(FATAL_ERROR "The web build needs its libraries: run tools/web/build-deps.sh and pass "
                      "-DPARKING_WEB_DEPS_FILE=<the file it wrote> (tools/web.sh does both).")
endif()
include(${PARKING_WEB_DEPS_FILE})

function(parking_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES;OPTIONS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(folder IN LISTS arg_INCLUDES)
    if(NOT IS_DIRECTORY ${folder})
      message(FATAL_ERROR "${target}: ${folder} is missing; run tools/web/build-deps.sh again")
    endif()
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE ${arg_INCLUDES})
  target_link_libraries(${target} INTERFACE ${arg_LIBRARIES})
  target_link_options(${target} INTERFACE ${arg_OPTIONS})
endfunction()

list(GET PARKING_WEB_HEADER_ROOTS 0 json_root)
list(GET PARKING_WEB_HEADER_ROOTS 1 glm_root)
list(GET PARKING_WEB_HEADER_ROOTS 2 cli11_root)
list(GET PARKING_WEB_HEADER_ROOTS 3 tinygltf_root)

parking_web_library(nlohmann_json::nlohmann_json INCLUDES ${json_root}/include)
parking_web_library(glm::glm INCLUDES ${glm_root}/include)
parking_web_library(CLI11::CLI11 INCLUDES ${cli11_root}/include)
set(TINYGLTF_INCLUDE_DIR ${tinygltf_root}/include)
# runtime/ asks for CLI11 itself: its config file here names the target above.
file(WRITE ${CMAKE_BINARY_DIR}/web-packages/CLI11Config.cmake "# CLI11::CLI11 is defined by cmake/WebDependencies.cmake\n")
set(CLI11_DIR ${CMAKE_BINARY_DIR}/web-packages)

set(BULLET_INCLUDE_DIRS ${PARKING_WEB_BULLET_ROOT}/include/bullet)
set(BULLET_LIBRARIES ${PARKING_WEB_BULLET_ROOT}/lib/libBulletDynamics.a
    ${PARKING_WEB_BULLET_ROOT}/lib/libBulletCollision.a ${PARKING_WEB_BULLET_ROOT}/lib/libLinearMath.a)

parking_web_library(SQLite::SQLite3 INCLUDES ${PARKING_WEB_SQLITE3_ROOT}/include
  LIBRARIES ${PARKING_WEB_SQLITE3_ROOT}/lib/libsqlite3.a)
parking_web_library(PkgConfig::STB INCLUDES ${PARKING_WEB_STB_ROOT}/include/stb
  LIBRARIES ${PARKING_WEB_STB_ROOT}/lib/libstb.a)
parking_web_library(SDL2::SDL2 INCLUDES ${PARKING_WEB_SDL2_ROOT}/include/SDL2
  LIBRARIES ${PARKING_WEB_SDL2_ROOT}/lib/libSDL2.a)
parking_web_library(PkgConfig::IMGUI INCLUDES ${PARKING_WEB_IMGUI_ROOT}/include/imgui
  LIBRARIES ${PARKING_WEB_IMGUI_ROOT}/lib/libimgui.a SDL2::SDL2 PkgConfig::STB)
# WebGL 2 is Emscripten's own: its GLES 3 headers and its library, no loader.
parking_web_library(OpenGL::GL OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
parking_web_library(PkgConfig::EPOXY)
# No threads in the browser build.
parking_web_library(Threads::Threads)
