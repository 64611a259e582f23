# fractales.exe's resources (data/windows/fractales.rc.in): the icon, drawn
# by a native build's make_icon at 16, 32, 48 and 256 pixels like the Linux
# icons and packed by icotool; the version information from the project's
# version; the manifest.
set(FRACTALES_NATIVE_MAKE_ICON "" CACHE FILEPATH "A native build's make_icon, which draws the program's icon")
if(NOT FRACTALES_NATIVE_MAKE_ICON)
  message(FATAL_ERROR "The Windows program's icon needs FRACTALES_NATIVE_MAKE_ICON, a native build's make_icon "
    "(./dev windows passes it)")
endif()
find_program(FRACTALES_ICOTOOL icotool REQUIRED)
enable_language(RC)

set(FRACTALES_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(FRACTALES_ICO ${FRACTALES_RESOURCES}/fractales.ico)
set(FRACTALES_ICON_PNGS)
foreach(size 16 32 48 256)
  list(APPEND FRACTALES_ICON_PNGS ${FRACTALES_RESOURCES}/icon-${size}.png)
endforeach()
# Windows reads every size from PNG inside the .ico.
add_custom_command(
  OUTPUT ${FRACTALES_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FRACTALES_RESOURCES}
  COMMAND ${FRACTALES_NATIVE_MAKE_ICON} ${FRACTALES_RESOURCES}/icon-16.png 16
  COMMAND ${FRACTALES_NATIVE_MAKE_ICON} ${FRACTALES_RESOURCES}/icon-32.png 32
  COMMAND ${FRACTALES_NATIVE_MAKE_ICON} ${FRACTALES_RESOURCES}/icon-48.png 48
  COMMAND ${FRACTALES_NATIVE_MAKE_ICON} ${FRACTALES_RESOURCES}/icon-256.png 256
  COMMAND ${FRACTALES_ICOTOOL} --create --output=${FRACTALES_ICO} --raw=${FRACTALES_RESOURCES}/icon-16.png
    --raw=${FRACTALES_RESOURCES}/icon-32.png --raw=${FRACTALES_RESOURCES}/icon-48.png
    --raw=${FRACTALES_RESOURCES}/icon-256.png
  DEPENDS ${FRACTALES_NATIVE_MAKE_ICON}
  COMMENT "Drawing the Windows program's icon")

set(FRACTALES_MANIFEST ${FRACTALES_RESOURCES}/fractales.manifest)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/fractales.manifest.in ${FRACTALES_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/fractales.rc.in ${FRACTALES_RESOURCES}/fractales.rc @ONLY)
add_custom_target(fractales_icon DEPENDS ${FRACTALES_ICO})
target_sources(fractales PRIVATE ${FRACTALES_RESOURCES}/fractales.rc)
add_dependencies(fractales fractales_icon)
set_source_files_properties(${FRACTALES_RESOURCES}/fractales.rc TARGET_DIRECTORY fractales PROPERTIES
  OBJECT_DEPENDS "${FRACTALES_ICO};${FRACTALES_MANIFEST}")
