# Installs the built game into a fresh prefix and runs the installed copy
# headless, from another working folder, as a user who installed it would.
# -DBUILD=the build folder -DPREFIX=a scratch prefix
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(file bin/parking share/parking/Assets/Scenes/Loading.json share/parking/Assets/Settings/sdk.json
             share/applications/com.orvel.brakkan.desktop share/metainfo/com.orvel.brakkan.metainfo.xml
             share/icons/hicolor/scalable/apps/com.orvel.brakkan.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/parking/Assets/Scripts)
  message(FATAL_ERROR "the game's source code was installed with its data")
endif()
file(MAKE_DIRECTORY ${PREFIX}/run)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PARKING_ASSETS
                        ${PREFIX}/bin/parking --headless --seconds 4 --offline --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX}/run RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out MATCHES "headless run ended" OR NOT out MATCHES "assets from ${PREFIX}/share/parking/Assets")
  message(FATAL_ERROR "the installed game did not run (${ran}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
