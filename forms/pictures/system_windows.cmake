# The static Qt for Windows carries its own libjpeg (for its JPEG plugin): the same decoder, built
# once, its headers installed beside Qt's.
find_package(Qt6 REQUIRED COMPONENTS BundledLibjpeg JpegPrivate)
target_link_libraries(advent_forms_pictures PRIVATE Qt6::JpegPrivate Qt6::BundledLibjpeg)
