# The program's files for Windows: always a display; the mark its installer looks for; a Windows
# program without a console, with its icon, version information and manifest as resources.
target_sources(adventskalender PRIVATE display_check_windows.cpp running_mark_windows.cpp)
target_link_libraries(adventskalender PRIVATE advent_build_settings)
set_target_properties(adventskalender PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Adventskalender)
set(ADVENT_WINDOWS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/adventskalender.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/adventskalender.manifest.in ${ADVENT_WINDOWS_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/adventskalender.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/adventskalender.rc @ONLY)
target_sources(adventskalender PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/adventskalender.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/adventskalender.rc PROPERTIES
    OBJECT_DEPENDS "${ADVENT_WINDOWS_ICON};${ADVENT_WINDOWS_MANIFEST}")
add_dependencies(adventskalender advent_pictures)
