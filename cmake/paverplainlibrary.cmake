# Links Target privately to a library that ships no CMake package, and whose
# pkg-config file would need pkg-config, which nothing else here does: its
# Header and its Library found on the system's paths, or the configuration
# stopped with Missing, which says what to install.
function(paver_use_plain_library Target Name Header Library Missing)
    find_path(PAVER_${Name}_INCLUDE_DIR ${Header})
    find_library(PAVER_${Name}_LIBRARY ${Library})
    if(NOT PAVER_${Name}_INCLUDE_DIR OR NOT PAVER_${Name}_LIBRARY)
        message(FATAL_ERROR "${Missing}")
    endif()
    target_include_directories(${Target} SYSTEM PRIVATE ${PAVER_${Name}_INCLUDE_DIR})
    target_link_libraries(${Target} PRIVATE ${PAVER_${Name}_LIBRARY})
endfunction()
