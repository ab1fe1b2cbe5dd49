# The build of scripts/asan.sh (cmake -C): everything compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer. -O1 keeps the sanitized tests from running slower than they need to,
# and -g names every inlined frame of a report. Undefined behaviour ends the process as an invalid
# access does. The sanitized tests run a few times slower: their time limits are scaled.
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS "-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    CACHE STRING "" FORCE)
# The runtimes linked in statically: as GCC's shared libraries, the undefined behaviour's runtime
# writes its reports to the standard error whatever log_path says, and a child's would be lost.
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined -static-libasan -static-libubsan" CACHE STRING "" FORCE)
set(ZV_TEST_TIMEOUT_SCALE 3 CACHE STRING "" FORCE)
