# Read by cpack for each Windows generator: the installer is named apart from the zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
# With a code-signing certificate (ADVENT_SIGNING_CERT, at packaging time) the program is signed
# before it goes into the zip and the installer, and the installer signs its uninstaller and
# itself as NSIS writes them.
set(CPACK_ADVENT_SIGNING "")
if(NOT "$ENV{ADVENT_SIGNING_CERT}" STREQUAL "")
    set(CPACK_PRE_BUILD_SCRIPTS "${CPACK_ADVENT_SOURCE_DIR}/cmake/SignWindowsPrograms.cmake")
    set(CPACK_ADVENT_SIGN_SCRIPT "${CPACK_ADVENT_SOURCE_DIR}/packaging/windows/sign.sh")
    set(CPACK_ADVENT_SIGNING "!uninstfinalize '\"${CPACK_ADVENT_SIGN_SCRIPT}\" \"%1\"'\n!finalize '\"${CPACK_ADVENT_SIGN_SCRIPT}\" \"%1\"'")
endif()
