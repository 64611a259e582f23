# The Windows program, cross-built with Debian's mingw-w64 (posix threads, for
# std::thread and std::mutex), against the libraries ./dev windows builds into
# FRACTALES_WINDOWS_LIBRARIES (build-windows/libraries unless set otherwise).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

if(DEFINED ENV{FRACTALES_WINDOWS_LIBRARIES})
  set(FRACTALES_WINDOWS_LIBRARIES $ENV{FRACTALES_WINDOWS_LIBRARIES})
else()
  get_filename_component(FRACTALES_WINDOWS_LIBRARIES ${CMAKE_CURRENT_LIST_DIR}/../build-windows/libraries ABSOLUTE)
endif()

# Headers and libraries come only from the cross prefixes, programs from the machine.
set(CMAKE_FIND_ROOT_PATH ${FRACTALES_WINDOWS_LIBRARIES} /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries, so the program needs no DLL beside it. Debian's mingw
# zlib has both; CMake would take its DLL's import library.
set(ZLIB_LIBRARY /usr/${MINGW_TRIPLET}/lib/libz.a CACHE FILEPATH "zlib for mingw, static")
set(ZLIB_INCLUDE_DIR /usr/${MINGW_TRIPLET}/include CACHE PATH "zlib's headers for mingw")

set(ENV{PKG_CONFIG_LIBDIR} ${FRACTALES_WINDOWS_LIBRARIES}/lib/pkgconfig:/usr/${MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
