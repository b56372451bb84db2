# Debian's framework decodes images and compressed streams with the system's zlib, libpng and libjpeg in place of
# its bundled copies; on Linux it links them through pkg-config, and juce_core names zlib as plain "z". The Windows
# build links the static Windows builds of the same libraries that scripts/build-windows.sh makes from Debian's
# sources into VEXMOR_WINDOWS_DEPS.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# The name juce_core links, made to stand for the library found.
add_library(z INTERFACE IMPORTED)
target_link_libraries(z INTERFACE ZLIB::ZLIB)
target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG)
