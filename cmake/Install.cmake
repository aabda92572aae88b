# Installing the calendar: a system install (the Debian package) and a portable bundle.
#
#   cmake --install <build>            the system layout under the prefix (component "system")
#   cpack -G DEB                       that layout as a Debian package
#   cpack -G TGZ                       Adventskalender-<version>/ (component "bundle"): the program
#                                      with its icons and entry, run where it is unpacked
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/DebianRelease.cmake)

set(ADVENT_DEVELOPER_ID "example.tannhelm")
set(ADVENT_RELEASE_DATE "2026-12-14")
list(JOIN ADVENT_ICON_SIZES " " ADVENT_ICON_SIZES_TEXT)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

# The program itself lives in a library folder; the launcher on the PATH copies it into each
# user's own folder and starts it there.
set(ADVENT_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/adventskalender)
file(RELATIVE_PATH ADVENT_LAUNCHER_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${ADVENT_PROGRAM_DIR}/adventskalender)
configure_file(${packaging}/launcher.sh.in ${generated}/adventskalender @ONLY)
configure_file(${packaging}/copyright ${generated}/copyright @ONLY)
configure_file(${packaging}/adventskalender.metainfo.xml.in ${generated}/${ADVENT_APP_ID}.metainfo.xml @ONLY)
set(ADVENT_DESKTOP_EXEC adventskalender)
configure_file(${packaging}/adventskalender.desktop.in ${generated}/system/${ADVENT_APP_ID}.desktop @ONLY)
# The bundle's entry starts the program beside it; install-menu-entry writes the real path in.
set(ADVENT_DESKTOP_EXEC ./adventskalender)
configure_file(${packaging}/adventskalender.desktop.in ${generated}/bundle/${ADVENT_APP_ID}.desktop @ONLY)
configure_file(${packaging}/install-menu-entry.sh.in ${generated}/install-menu-entry @ONLY)

# System layout.
install(TARGETS adventskalender RUNTIME DESTINATION ${ADVENT_PROGRAM_DIR} COMPONENT system)
install(PROGRAMS ${generated}/adventskalender DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT system)
install(FILES ${generated}/system/${ADVENT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT system)
install(FILES ${generated}/${ADVENT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT system)
# Debian's documentation: named after the package, the changelog and the manual page compressed
# as Debian wants them (gzip -9, no name or time stamp).
set(ADVENT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/adventskalender)
configure_file(${packaging}/debian/changelog.in ${generated}/changelog @ONLY)
configure_file(${packaging}/debian/adventskalender.1.in ${generated}/adventskalender.1 @ONLY)
foreach(document changelog adventskalender.1)
    add_custom_command(OUTPUT ${generated}/${document}.gz
                       COMMAND gzip -9nc ${generated}/${document} > ${generated}/${document}.gz
                       DEPENDS ${generated}/${document} VERBATIM)
endforeach()
add_custom_target(advent_documents ALL DEPENDS ${generated}/changelog.gz ${generated}/adventskalender.1.gz)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${ADVENT_DOC_DIR} COMPONENT system)
install(FILES ${generated}/adventskalender.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT system)
foreach(size IN LISTS ADVENT_ICON_SIZES)
    install(FILES ${ADVENT_PICTURE_DIR}/${ADVENT_THEME_ICON_${size}}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ADVENT_APP_ID}.png COMPONENT system)
endforeach()

# Portable bundle: everything in one folder, left out of a plain `cmake --install`.
install(TARGETS adventskalender RUNTIME DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
install(PROGRAMS ${generated}/install-menu-entry DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
install(FILES ${generated}/bundle/${ADVENT_APP_ID}.desktop ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
foreach(size IN LISTS ADVENT_ICON_SIZES)
    install(FILES ${ADVENT_PICTURE_DIR}/${ADVENT_THEME_ICON_${size}}
            DESTINATION icons/hicolor/${size}x${size}/apps
            RENAME ${ADVENT_APP_ID}.png COMPONENT bundle EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_PACKAGE_NAME adventskalender)
set(CPACK_PACKAGE_VENDOR "${ADVENT_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${ADVENT_AUTHOR_NAME} <${ADVENT_AUTHOR_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vereins-Adventskalender mit 24 Türchen für den Desktop")
# The extended description, in lines as Debian shows them (at most 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Ein Fenster mit einer Winterlandschaft und 24 Türchen: Jedes Türchen lässt"
    "sich ab seinem Dezembertag mit einem Klick öffnen, Türchen 24 zeigt den"
    "Weihnachtsgruß. Geöffnete Türchen bleiben offen, auch nach einem Neustart;"
    "jeder Benutzer hat seine eigenen. Die Statusleiste zeigt Uhrzeit und Datum,"
    "das Menü führt zur Info, zum Ende des Programms und zur Homepage des Vereins.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${ADVENT_CLUB_WEB_ADDRESS}/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins (X11, and Wayland for sessions without XWayland) and the fonts are loaded
# at run time, so shlibdeps cannot see them. Qt's native interface (Wayland windows) is private
# API: the program needs the very Qt it was built with, which Debian's Qt names as its ABI.
set(CPACK_DEBIAN_PACKAGE_VERSION ${ADVENT_DEBIAN_VERSION})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-dejavu-core, ${ADVENT_QT_ABI_DEPENDENCY}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)
include(CPack)
