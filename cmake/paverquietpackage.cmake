# find_package without the notices of the search: Debian 12's Imath lists a
# Python module that it does not install, and Qt looks for an XKB that these
# widgets do not need, each in words that read as a failure. A package that
# is required and missing still stops the configuration with its error;
# cmake --log-level=STATUS shows the notices.
macro(paver_find_package_quietly)
    if(DEFINED CMAKE_MESSAGE_LOG_LEVEL)
        find_package(${ARGN})
    else()
        set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
        find_package(${ARGN})
        unset(CMAKE_MESSAGE_LOG_LEVEL)
    endif()
endmacro()
