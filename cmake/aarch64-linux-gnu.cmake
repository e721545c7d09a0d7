# Cross-builds for 64-bit ARM Linux with Debian's cross compiler, against the
# arm64 libraries installed beside the native ones (multiarch); the tests run
# under qemu-user. Used by scripts/test-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu)

# Linked statically: Debian 12's qemu-user (7.2) hangs in the first
# pthread_create of a dynamically linked arm64 program, and half the tests
# start threads.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(OPENSSL_USE_STATIC_LIBS TRUE)
set(PNG_LIBRARY /usr/lib/aarch64-linux-gnu/libpng.a CACHE FILEPATH "libpng, static")
set(ZLIB_LIBRARY /usr/lib/aarch64-linux-gnu/libz.a CACHE FILEPATH "zlib, static")
# Debian ships ISA-L only as a shared library: the fast PNGs come from zlib.
set(PAVER_USE_ISAL OFF CACHE BOOL "Compress --compression fast with ISA-L")
set(PAVER_USE_LIBDEFLATE OFF CACHE BOOL "Compress --compression default and best with libdeflate")
# Debian's libspng is a shared library alone.
set(PAVER_SECOND_PNG_DECODER OFF CACHE BOOL "Check the PNG files with libspng too")

# Headers are shared between architectures in /usr/include; libraries and
# CMake packages are found only in the arm64 folders.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config (FindOpenSSL asks it first) must answer with the arm64 libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
