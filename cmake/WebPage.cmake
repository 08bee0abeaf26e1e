# The browser build's output: build-web/site holds the page (tools/web/page),
# the game (parking.js + parking.wasm) and its data file (parking.data), which
# the page's loader mounts before main() runs. Serve that folder as it is.
set(PARKING_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(parking PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PARKING_SITE} SUFFIX .js)

# The data file: the game's Assets at /Assets, where the browser's frame loop
# points the game (runtime/web), without what the installed game leaves out
# too (the components' sources, notes); the input scripts the page address
# may name (tests/web/*.txt); the UI's fonts.
file(GLOB_RECURSE PARKING_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Assets/* ${CMAKE_SOURCE_DIR}/tests/web/*.txt)
list(FILTER PARKING_WEB_DATA EXCLUDE REGEX "/Assets/Scripts/|\\.md$")
# (SHELL: keeps each option with its value: CMake folds repeated options.)
set(data_options "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets@/Assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/Assets/Scripts" "SHELL:--exclude-file *.md")
file(GLOB web_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.txt)
foreach(script IN LISTS web_scripts)
  get_filename_component(name ${script} NAME)
  list(APPEND data_options "SHELL:--preload-file ${script}@/tests/web/${name}")
endforeach()

# The UI's fonts, at the paths the game reads them from on the desktop
# (Debian's fonts-dejavu-core; without them the UI falls back to a small
# built-in font).
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(path /usr/share/fonts/truetype/dejavu/${font})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: install fonts-dejavu-core (tools/setup-debian.sh)")
  endif()
  list(APPEND data_options "SHELL:--preload-file ${path}@${path}")
  list(APPEND PARKING_WEB_DATA ${path})
endforeach()

target_link_options(parking PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  # SDL's browser audio calls these from its JavaScript (the list is in a
  # file: their names start with a $, which no shell line keeps easily).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-sdl-audio-functions.json
  "SHELL:-sEXPORTED_RUNTIME_METHODS=FS"
  ${data_options})
set_property(TARGET parking APPEND PROPERTY LINK_DEPENDS ${PARKING_WEB_DATA})

foreach(page index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/tools/web/page/${page} ${PARKING_SITE}/${page} COPYONLY)
endforeach()

# Compile time: the browser build's CI stage compiles every file from scratch
# on two cores, and much of each file's time goes to the same headers. Each of
# the game's targets parses them once, into a precompiled header its files
# start from; what they compile to is the same. All of them take the standard
# library's and JSON's; the layers below runtime/ also the engine's core ones
# (glm comes through platform/math/Math.h, which chooses how glm declares its
# vectors; runtime/ has files that include glm in its default form).
set(PARKING_WEB_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstring>
    <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream>
    <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <nlohmann/json.hpp>)
set(PARKING_WEB_ENGINE_HEADERS [["platform/math/Math.h"]] [["platform/core/World.h"]]
    [["platform/core/Registration.h"]])
foreach(folder platform sdk mediation Assets/Scripts runtime)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} PRIVATE ${PARKING_WEB_COMMON_HEADERS})
      # Without the build's time in it the header is the same from build to
      # build, so ccache (tools/web.sh) still finds the files compiled on it.
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
      if(NOT folder STREQUAL "runtime")
        target_precompile_headers(${target} PRIVATE ${PARKING_WEB_ENGINE_HEADERS})
      endif()
    endif()
  endforeach()
endforeach()
