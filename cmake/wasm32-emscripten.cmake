# Cross-builds the core and paver-render for WebAssembly with Debian's
# emscripten, against the zlib and libdeflate that scripts/web-dependencies
# builds into PAVER_WEB_DEPENDENCIES with the same flags; with threads
# where PAVER_WEB_THREADS is on, which a page may use only when it is
# cross-origin isolated. Used by scripts/build-web.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# No x87 in WebAssembly: the 80-bit type is the software one.
set(PAVER_SOFT_EXTENDED ON CACHE BOOL "Use the software 80-bit type")
set(PAVER_BUILD_GUI OFF CACHE BOOL "Build the window program paver")
set(PAVER_USE_ISAL OFF CACHE BOOL "Compress --compression fast with ISA-L")
set(PAVER_USE_OPENEXR OFF CACHE BOOL "Write .exr height maps with OpenEXR")
set(BUILD_TESTING OFF CACHE BOOL "Build the tests")

set(ZLIB_LIBRARY ${PAVER_WEB_DEPENDENCIES}/lib/libz.a CACHE FILEPATH "zlib, built with emcc")
set(ZLIB_INCLUDE_DIR ${PAVER_WEB_DEPENDENCIES}/include CACHE PATH "zlib's headers")
set(PAVER_LIBDEFLATE_LIBRARY ${PAVER_WEB_DEPENDENCIES}/lib/libdeflate.a CACHE FILEPATH "libdeflate, built with emcc")
set(PAVER_LIBDEFLATE_INCLUDE_DIR ${PAVER_WEB_DEPENDENCIES}/include CACHE PATH "libdeflate's header")

# The library throws and catches, which emscripten leaves off unless asked;
# the memory grows as a render needs. PAVER_WEB_FLAGS (-msimd128) go to
# every object, the dependencies' too.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PAVER_WEB_DEPENDENCIES PAVER_WEB_FLAGS PAVER_WEB_THREADS)
set(paver_web_flags "-fexceptions ${PAVER_WEB_FLAGS}")
if(PAVER_WEB_THREADS)
    string(APPEND paver_web_flags " -pthread")
endif()
set(CMAKE_CXX_FLAGS_INIT "${paver_web_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${paver_web_flags} -sALLOW_MEMORY_GROWTH=1")
