# Writes a ninja build folder that compiles once more, each file alone and for syntax only, every
# source that the build compiles in a unity batch after another file. In a batch a file also sees
# the includes of the files before it, so an include it lacks shows only when it is compiled
# alone; checking the syntax finds that without generating code or linking. Run after a build
# (which expands the batches in the compilation database, see unitysources.cmake, and generates
# the moc files):
#   cmake -DDATABASE=<build>/compile_commands.json -DFOLDER=<folder> -P compilealone.cmake
#   ninja -C <folder>
# The folder is one of its own: the build's ninja log must not learn of these commands.
cmake_policy(VERSION 3.25)
file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
file(MAKE_DIRECTORY "${FOLDER}")
set(text "# Made by compilealone.cmake from ${DATABASE}.\nrule alone\n  command = cd \"$dir\" && $cmd && : > $out\n  description = Compiling $file alone\n\n")
set(checked 0)
set(batches "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON entry GET "${database}" ${index})
    string(JSON file GET "${entry}" file)
    string(JSON command GET "${entry}" command)
    string(JSON directory GET "${entry}" directory)
    if(file MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
      message(FATAL_ERROR "${DATABASE} still names the batch ${file}: build first")
    endif()
    # Only a file that follows another in its batch: the first one of a batch, like a file
    # compiled outside the batches, the build already compiled as if alone.
    if(NOT command MATCHES " -o ([^ ]*/Unity/unity_[0-9]+_cxx\\.cxx\\.o) -c ")
      continue()
    endif()
    set(batch "${CMAKE_MATCH_1}")
    if(NOT batch IN_LIST batches)
      list(APPEND batches "${batch}")
      continue()
    endif()
    string(REGEX REPLACE " -o [^ ]+ -c " " -fsyntax-only " command "${command}")
    string(REPLACE "$" "$$" command "${command}")
    string(REPLACE "$" "$$" directory "${directory}")
    math(EXPR checked "${checked} + 1")
    # A path in a build line escapes the blank and the colon too.
    string(REGEX REPLACE "([$ :])" "$\\1" input "${file}")
    string(APPEND text "build ${checked}.stamp: alone ${input}\n  dir = ${directory}\n  cmd = ${command}\n  file = ${file}\n")
  endforeach()
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "${DATABASE} names no source compiled in a batch")
endif()
file(WRITE "${FOLDER}/build.ninja" "${text}")
message(STATUS "${checked} sources to compile alone")
