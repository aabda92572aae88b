# The program's files for Linux: a display is checked for before Qt starts; no installer looks for
# a running calendar.
target_sources(adventskalender PRIVATE display_check_x11_wayland.cpp running_mark_none.cpp)
