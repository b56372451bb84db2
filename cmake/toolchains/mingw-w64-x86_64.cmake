# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers in their posix thread model (std::thread and
# std::mutex need it). The runtime (libgcc, libstdc++, winpthread) is linked statically into every binary, so a
# plug-in or app needs no DLL beside it that Windows does not ship.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEXMOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXMOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXMOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXMOR_MINGW_TRIPLE}-windres)

# Headers and libraries of the target come from the MinGW sysroot and from VEXMOR_WINDOWS_DEPS, the prefix of the
# image libraries built for Windows (scripts/build-windows.sh); programs run at build time come from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VEXMOR_MINGW_TRIPLE} ${VEXMOR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The framework is sources and CMake scripts of this machine, whose package sits in this machine's multiarch folder.
if(NOT JUCE_DIR)
  file(GLOB juce_packages "/usr/lib/*-linux-gnu/cmake/JUCE-*")
  if(juce_packages)
    list(GET juce_packages 0 juce_package)
    set(JUCE_DIR "${juce_package}" CACHE PATH "The framework's CMake package" FORCE)
  endif()
endif()

foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
  # Release binaries leave their symbol tables behind: the DLL's exports are its names to the outside.
  set(CMAKE_${kind}_LINKER_FLAGS_RELEASE_INIT "-s")
endforeach()
