# Linux: Qt's own locale-change event, the withdrawal of a Wayland maximise request, an X11
# window's request for no taskbar entry (libxcb, which Qt's X11 platform loads anyway), links
# opened by xdg-open, the pages in memory told by mincore.
target_sources(advent_forms_system PRIVATE settings_change_watch_qt.cpp maximise_withdrawal_wayland.cpp
    secondary_window_x11.cpp desktop_services_opener_xdg.cpp memory_residency_mincore.cpp)
# A Wayland window's xdg_toplevel, reached through Qt's native interface, takes the
# withdrawal of a maximise request; its request is generated from the protocol's description, and
# sent through the Wayland client library that Qt's Wayland platform loads (only its headers here).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS OR NOT WAYLAND_SCANNER)
    message(FATAL_ERROR "wayland-protocols and wayland-scanner are needed (Debian: wayland-protocols libwayland-dev)")
endif()
set(xdg_shell_header ${CMAKE_CURRENT_BINARY_DIR}/xdg-shell-client-protocol.h)
add_custom_command(OUTPUT ${xdg_shell_header}
                   COMMAND ${WAYLAND_SCANNER} client-header
                           ${WAYLAND_PROTOCOLS}/stable/xdg-shell/xdg-shell.xml ${xdg_shell_header}
                   DEPENDS ${WAYLAND_PROTOCOLS}/stable/xdg-shell/xdg-shell.xml VERBATIM)
target_sources(advent_forms_system PRIVATE ${xdg_shell_header})
target_include_directories(advent_forms_system PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${WAYLAND_CLIENT_INCLUDE_DIRS})
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(advent_forms_system PRIVATE Qt6::GuiPrivate PkgConfig::XCB ${CMAKE_DL_LIBS})
