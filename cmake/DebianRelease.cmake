# What a Debian package needs to know of the release it is built on:
#   ADVENT_DEBIAN_VERSION       the package's version, naming the release (1.0~deb12, 1.0~deb13), so
#                               that a user takes the file made for their release
#   ADVENT_QT_ABI_DEPENDENCY    the dependency on the very Qt built against, by the name this release's
#                               Qt provides: qt6-base-private-abi since Debian 13, qt6-base-abi before
cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT release QUERY DISTRIB_VERSION_ID)
set(ADVENT_DEBIAN_VERSION ${PROJECT_VERSION})
if(distribution STREQUAL "debian" AND release)
    set(ADVENT_DEBIAN_VERSION "${PROJECT_VERSION}~deb${release}")
endif()

# The installed Qt core package says which ABI it provides ("ii " marks an installed package).
execute_process(COMMAND dpkg-query -W [[-f=${db:Status-Abbrev}${Provides}\n]] libqt6core6*
                OUTPUT_VARIABLE qt_provides ERROR_QUIET)
set(ADVENT_QT_ABI_DEPENDENCY "qt6-base-private-abi (= ${Qt6_VERSION})")
foreach(name qt6-base-abi qt6-base-private-abi)
    if(qt_provides MATCHES "(^|\n)ii [^\n]*${name} \\(= ([^)]+)\\)")
        set(ADVENT_QT_ABI_DEPENDENCY "${name} (= ${CMAKE_MATCH_2})")
    endif()
endforeach()
