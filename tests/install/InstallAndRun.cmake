# Installs the built game into a fresh prefix and runs the installed copy
# headless, from another working folder, as a user who installed it would;
# checks the desktop entry and the AppStream metadata with the validators a
# distribution uses, and that a copy whose data was moved finds it through
# $XDG_DATA_DIRS or says where it looked.
# -DBUILD=the build folder -DPREFIX=a scratch prefix -DSOURCE=the source checkout
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(file bin/parking share/parking/Assets/Scenes/Loading.json share/parking/Assets/Settings/sdk.json
             share/applications/com.orvel.brakkan.desktop share/metainfo/com.orvel.brakkan.metainfo.xml
             share/icons/hicolor/scalable/apps/com.orvel.brakkan.svg share/icons/hicolor/256x256/apps/com.orvel.brakkan.png
             share/parking/Assets/Icons/com.orvel.brakkan.png share/doc/parking/LICENSE share/doc/parking/CREDITS.md)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/parking/Assets/Scripts)
  message(FATAL_ERROR "the game's source code was installed with its data")
endif()

# Any error or warning of either validator fails.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate and appstreamcli are needed (tools/setup-debian.sh installs them)")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/com.orvel.brakkan.desktop
                RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT valid EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (${valid}):\n${out}${err}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${PREFIX}/share/metainfo/com.orvel.brakkan.metainfo.xml
                RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT valid EQUAL 0 OR "${out}${err}" MATCHES "(^|\n)[EW]:")
  message(FATAL_ERROR "appstreamcli validate (${valid}):\n${out}${err}")
endif()

# The window's class names the desktop entry, and the version is the metadata's release.
file(READ ${PREFIX}/share/applications/com.orvel.brakkan.desktop entry)
if(NOT entry MATCHES "\nStartupWMClass=com.orvel.brakkan\n")
  message(FATAL_ERROR "the desktop entry names no window class com.orvel.brakkan:\n${entry}")
endif()
file(READ ${PREFIX}/share/metainfo/com.orvel.brakkan.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${metainfo}")
execute_process(COMMAND ${PREFIX}/bin/parking --version RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out STREQUAL "parking ${CMAKE_MATCH_1}\n")
  message(FATAL_ERROR "parking --version (${ran}) is not the metadata's release ${CMAKE_MATCH_1}:\n${out}${err}")
endif()

# Runs the installed game headless from a folder of its own; `env` are the
# `cmake -E env` settings before it. Sets `ran`, `out` and `err`.
file(MAKE_DIRECTORY ${PREFIX}/run)
macro(run_installed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PARKING_ASSETS ${ARGN}
                          ${PREFIX}/bin/parking --headless --seconds 4 --offline --data-dir ${PREFIX}/data
                  WORKING_DIRECTORY ${PREFIX}/run RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()
run_installed()
if(NOT ran EQUAL 0 OR NOT out MATCHES "headless run ended" OR NOT out MATCHES "assets from ${PREFIX}/share/parking/Assets")
  message(FATAL_ERROR "the installed game did not run (${ran}):\n${out}\n${err}")
endif()

# A packager moved the data: the game finds it through $XDG_DATA_DIRS, and
# without it fails naming where it looked, never falling back on the checkout
# it was built from.
file(MAKE_DIRECTORY ${PREFIX}/share/games)
file(RENAME ${PREFIX}/share/parking ${PREFIX}/share/games/parking)
run_installed(XDG_DATA_DIRS=${PREFIX}/share/games)
if(NOT ran EQUAL 0 OR NOT out MATCHES "assets from ${PREFIX}/share/games/parking/Assets")
  message(FATAL_ERROR "the moved data was not found through XDG_DATA_DIRS (${ran}):\n${out}\n${err}")
endif()
run_installed(XDG_DATA_DIRS=${PREFIX}/nowhere)
if(NOT ran EQUAL 1 OR NOT err MATCHES "found no game data \\(looked in ${PREFIX}/share/parking/Assets, ${PREFIX}/nowhere/parking/Assets\\)"
   OR "${out}${err}" MATCHES "${SOURCE}/Assets")
  message(FATAL_ERROR "the game without its data did not fail as it should (${ran}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
