# Debian's libjpeg.
find_package(JPEG REQUIRED)
target_link_libraries(advent_forms_pictures PRIVATE JPEG::JPEG)
