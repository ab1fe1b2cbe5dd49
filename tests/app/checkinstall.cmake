# Installs the build into a fresh staging folder (DESTDIR) and checks that the program, its
# delivered files, its desktop entry and the entry's icon are there and agree.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<folder> -DPREFIX=<install prefix> -DDESKTOP_ID=<name>
#         [-DVALIDATOR=<desktop-file-validate>] -P checkinstall.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(root ${STAGE}${PREFIX})

function(require path)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

require(${root}/bin/zorvaks)
require(${root}/share/zorvaks/zorvaks.CFG)
require(${root}/share/zorvaks/ZorvaksDB.mdb)
set(entry ${root}/share/applications/${DESKTOP_ID}.desktop)
require(${entry})

file(STRINGS ${entry} lines)
set(exec "")
set(icon "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=([^ ]+)")
    set(exec ${CMAKE_MATCH_1})
  elseif(line MATCHES "^Icon=(.+)$")
    set(icon ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT exec STREQUAL "${PREFIX}/bin/zorvaks")
  message(FATAL_ERROR "the entry starts '${exec}', not the installed program")
endif()
if(NOT icon STREQUAL DESKTOP_ID)
  message(FATAL_ERROR "the entry's icon '${icon}' is not named ${DESKTOP_ID}")
endif()
require(${root}/share/icons/hicolor/scalable/apps/${icon}.svg)

if(VALIDATOR)
  execute_process(COMMAND ${VALIDATOR} ${entry} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${output}")
  endif()
endif()
file(REMOVE_RECURSE ${STAGE})
