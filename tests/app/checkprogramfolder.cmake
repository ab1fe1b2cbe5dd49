# The program folder's copies of the delivered files (cmake/seedprogramfolder.cmake, run by every
# build): a fresh folder gets them; a rebuild brings a newer delivered file only over a copy that
# is still as the build left it, and never overwrites, or brings back, a file that the user or the
# program changed or removed.
#   cmake -DSCRIPT=<seedprogramfolder.cmake> -DWORK=<scratch folder> -P checkprogramfolder.cmake
set(delivered ${WORK}/delivered)
set(program ${WORK}/program)
set(records ${WORK}/records)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${delivered} ${program})

function(deliver control catalogue)
  file(WRITE ${delivered}/zorvaks.CFG "${control}")
  file(WRITE ${delivered}/ZorvaksDB.mdb "${catalogue}")
endfunction()

function(build step)
  execute_process(COMMAND ${CMAKE_COMMAND} -DDELIVERED=${delivered} -DPROGRAM=${program} -DRECORDS=${records}
                          -DCONTROL=zorvaks.CFG -DFILES=zorvaks.CFG,ZorvaksDB.mdb -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step}: the script failed: ${result}")
  endif()
endfunction()

# What the program folder holds after a step: the two files' texts, or "-" for one missing.
function(expect step control catalogue)
  foreach(pair "zorvaks.CFG;${control}" "ZorvaksDB.mdb;${catalogue}")
    list(GET pair 0 name)
    list(GET pair 1 wanted)
    set(found "-")
    if(EXISTS ${program}/${name})
      file(READ ${program}/${name} found)
    endif()
    if(NOT found STREQUAL wanted)
      message(FATAL_ERROR "${step}: ${name} holds '${found}', not '${wanted}'")
    endif()
  endforeach()
endfunction()

deliver("control 1" "catalogue 1")
build("first build")
expect("first build" "control 1" "catalogue 1")

# The first start stores its connection; the user adds an album. Rebuilt on the same delivered
# files, then on newer ones: what the program wrote stays.
file(WRITE ${program}/zorvaks.CFG "control 1, connection stored")
build("rebuild")
expect("rebuild" "control 1, connection stored" "catalogue 1")
deliver("control 2" "catalogue 2")
build("newer delivered files")
expect("newer delivered files" "control 1, connection stored" "catalogue 2")
file(WRITE ${program}/ZorvaksDB.mdb "catalogue 2, an album added")
deliver("control 3" "catalogue 3")
build("newer still")
expect("newer still" "control 1, connection stored" "catalogue 2, an album added")

# A catalogue the user removed stays removed (the program asks for one); with the control file
# gone too, the folder is a fresh one.
file(REMOVE ${program}/ZorvaksDB.mdb)
build("catalogue removed")
expect("catalogue removed" "control 1, connection stored" "-")
file(REMOVE ${program}/zorvaks.CFG)
build("both removed")
expect("both removed" "control 3" "catalogue 3")

# A folder an older build filled, without records: a file as delivered is the build's and is
# kept up to date, any other is the user's.
file(REMOVE_RECURSE ${records})
file(WRITE ${program}/ZorvaksDB.mdb "the user's catalogue")
build("older build's folder")
expect("older build's folder" "control 3" "the user's catalogue")
deliver("control 4" "catalogue 4")
build("older build's folder, newer files")
expect("older build's folder, newer files" "control 4" "the user's catalogue")
file(REMOVE_RECURSE ${WORK})
