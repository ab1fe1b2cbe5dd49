# Brings the delivered files from the build's own folder of them to the program folder a user runs,
# never overwriting a file that the user or the program has changed:
# - a folder without the control file (a fresh build folder) gets each file it lacks;
# - a file still as the build left it (its checksum kept under RECORDS) takes the newer delivered
#   one;
# - any other file is the user's and stays as it is. A file the user removed from a folder that
#   holds the control file stays removed too: the program asks for a missing catalogue.
#   cmake -DDELIVERED=<folder> -DPROGRAM=<folder> -DRECORDS=<folder> -DCONTROL=<control file name>
#         -DFILES=<name,name,...> -P seedprogramfolder.cmake
string(REPLACE "," ";" files "${FILES}")
set(fresh TRUE)
if(EXISTS "${PROGRAM}/${CONTROL}")
  set(fresh FALSE)
endif()
file(MAKE_DIRECTORY "${RECORDS}")
foreach(name IN LISTS files)
  set(source "${DELIVERED}/${name}")
  set(target "${PROGRAM}/${name}")
  set(record "${RECORDS}/${name}.sha256")
  file(SHA256 "${source}" delivered)
  if(EXISTS "${target}")
    file(SHA256 "${target}" current)
    set(left "")
    if(EXISTS "${record}")
      file(READ "${record}" left)
    endif()
    if(current STREQUAL delivered)
      # Already the delivered file (also one an earlier build put there without a record).
      file(WRITE "${record}" "${delivered}")
      continue()
    elseif(NOT current STREQUAL left)
      continue()
    endif()
  elseif(NOT fresh)
    continue()
  endif()
  # A copy renamed into place: a program that has the old file open keeps reading a whole file.
  file(COPY_FILE "${source}" "${target}.new")
  file(RENAME "${target}.new" "${target}")
  file(WRITE "${record}" "${delivered}")
  message(STATUS "${target}: the delivered file")
endforeach()
