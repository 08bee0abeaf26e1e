# The browser build's output: build-web/site holds the page (tools/web/page),
# the game (parking.js + parking.wasm) and its data file (parking.data), which
# the page's loader mounts before main() runs. Serve that folder as it is.
set(PARKING_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(parking PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PARKING_SITE} SUFFIX .js)

# The data file: the installed game's Assets at the folder the installed game
# looks in (/usr/share/parking/Assets, the first XDG data folder), without
# what the installed game leaves out too (the components' sources, notes),
# and the input scripts the page address may name (tests/web/*.txt).
file(GLOB_RECURSE PARKING_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Assets/* ${CMAKE_SOURCE_DIR}/tests/web/*.txt)
list(FILTER PARKING_WEB_DATA EXCLUDE REGEX "/Assets/Scripts/|\\.md$")
# (SHELL: keeps each option with its value: CMake folds repeated options.)
set(data_options "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets@/usr/share/parking/Assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/Assets/Scripts" "SHELL:--exclude-file *.md")
if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  file(GLOB web_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.txt)
  foreach(script IN LISTS web_scripts)
    get_filename_component(name ${script} NAME)
    list(APPEND data_options "SHELL:--preload-file ${script}@/tests/web/${name}")
  endforeach()
endif()

target_link_options(parking PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=FS"
  ${data_options})
set_property(TARGET parking APPEND PROPERTY LINK_DEPENDS ${PARKING_WEB_DATA})

foreach(page index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/tools/web/page/${page} ${PARKING_SITE}/${page} COPYONLY)
endforeach()
