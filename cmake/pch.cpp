// The source of the shared precompiled headers; the headers themselves come from CMake.
