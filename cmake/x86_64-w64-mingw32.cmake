# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the -posix
# variant, whose C++ runtime has std::thread), against the zlib of
# libz-mingw-w64-dev; the tests run under Wine. Used by scripts/test-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix) # GoogleTest's project enables C
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres) # the manifest of the window programs
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# Linked statically, C++ runtime and winpthread included, so that the .exe
# runs on a bare Windows with no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_LIBRARY /usr/x86_64-w64-mingw32/lib/libz.a CACHE FILEPATH "zlib, static")
set(ZLIB_INCLUDE_DIR /usr/x86_64-w64-mingw32/include CACHE PATH "zlib's headers")
# Debian has no ISA-L for Windows: the fast PNGs come from zlib.
set(PAVER_USE_ISAL OFF CACHE BOOL "Compress --compression fast with ISA-L")
set(PAVER_USE_LIBDEFLATE OFF CACHE BOOL "Compress --compression default and best with libdeflate")
# Nor a GoogleTest for it: the tests build it from Debian's sources.
set(PAVER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the tests")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
