# Packaging the calendar for Windows: the program and its licence, as
#   cpack -G ZIP     Adventskalender-<version>-win64.zip: one folder, run where it is unpacked
#   cpack -G NSIS    Adventskalender-<version>-win64-setup.exe: a per-user installer
# Either way Daten.ini is kept beside the program, so it goes to a folder the user may write.
install(TARGETS adventskalender RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME Adventskalender)
set(CPACK_PACKAGE_VENDOR "${ADVENT_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Adventskalender mit 24 Türchen für den Verein")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${ADVENT_CLUB_WEB_ADDRESS}/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "Adventskalender-${PROJECT_VERSION}-win64")
# The installer comes from our own script (packaging/windows/NSIS.template.in): per user, no
# administrator rights, into the user's own programs folder, German pages.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Adventskalender)
set(CPACK_NSIS_PACKAGE_NAME Adventskalender)
set(CPACK_NSIS_DISPLAY_NAME Adventskalender)
set(CPACK_NSIS_INSTALLED_ICON_NAME Adventskalender.exe)
set(CPACK_NSIS_MUI_ICON ${ADVENT_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${ADVENT_WINDOWS_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT "https://${ADVENT_CLUB_WEB_ADDRESS}/")
set(CPACK_ADVENT_RUNNING_MARK "${ADVENT_RUNNING_MARK}")
set(CPACK_ADVENT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackWindows.cmake)
include(CPack)
