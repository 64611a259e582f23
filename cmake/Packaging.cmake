# The program as a desktop program: its desktop entry, AppStream metainfo,
# icons, manual page, shell completion and license, installed under the
# prefix, and a Debian package of all of it (cpack -G DEB, see ./dev package).

find_program(GZIP gzip REQUIRED)

set(FRACTALES_RELEASE_DATE 2026-12-20)
set(FRACTALES_HOMEPAGE https://github.com/fractales/fractales)
set(FRACTALES_MAINTAINER "fractales developers <fractales@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package")
set(FRACTALES_DESKTOP_DIR ${CMAKE_BINARY_DIR}/generated/desktop)

# The desktop entry under the program's id, as AppStream asks, naming the
# window's class; it and the metainfo in every language of data/languages/.
include(cmake/Languages.cmake)
fractales_desktop_words(${PROJECT_SOURCE_DIR}/data/languages)
configure_file(data/fractales.desktop.in ${FRACTALES_DESKTOP_DIR}/${FRACTALES_APP_ID}.desktop @ONLY)
install(FILES ${FRACTALES_DESKTOP_DIR}/${FRACTALES_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${FRACTALES_APP_ID}.metainfo.xml.in ${FRACTALES_DESKTOP_DIR}/${FRACTALES_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${FRACTALES_DESKTOP_DIR}/${FRACTALES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The completion, with the languages of data/languages/ put in.
fractales_languages(${PROJECT_SOURCE_DIR}/data/languages)
configure_file(data/fractales.bash-completion ${FRACTALES_DESKTOP_DIR}/fractales.bash-completion @ONLY)
install(FILES ${FRACTALES_DESKTOP_DIR}/fractales.bash-completion DESTINATION
  ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME fractales)

# The icons: figure 2 drawn by the program itself, shrunk by whole factors to
# each size of the hicolor theme, and as vectors from its own SVG export.
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE fractales_scripts PNG::PNG)
set(FRACTALES_ICONS)
foreach(size 16 32 48 64 128 256)
  set(icon ${FRACTALES_DESKTOP_DIR}/icons/${size}x${size}/fractales.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FRACTALES_DESKTOP_DIR}/icons/${size}x${size}
    COMMAND make_icon ${icon} ${size}
    DEPENDS make_icon
    COMMENT "Drawing the ${size}-pixel icon")
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND FRACTALES_ICONS ${icon})
endforeach()
set(FRACTALES_SVG_ICON ${FRACTALES_DESKTOP_DIR}/icons/scalable/fractales.svg)
add_custom_command(
  OUTPUT ${FRACTALES_SVG_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FRACTALES_DESKTOP_DIR}/icons/scalable
  COMMAND fractales render --figure 2 --orders 1-3 --out ${FRACTALES_DESKTOP_DIR}/icons/screen.svg
  COMMAND ${CMAKE_COMMAND} -DSCREEN=${FRACTALES_DESKTOP_DIR}/icons/screen.svg -DICON=${FRACTALES_SVG_ICON}
    -P ${PROJECT_SOURCE_DIR}/cmake/square_svg_icon.cmake
  DEPENDS fractales ${PROJECT_SOURCE_DIR}/cmake/square_svg_icon.cmake
  COMMENT "Drawing the scalable icon")
install(FILES ${FRACTALES_SVG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(fractales_icons ALL DEPENDS ${FRACTALES_ICONS} ${FRACTALES_SVG_ICON})

# The manual page, from its scdoc source; without scdoc there is none.
find_program(SCDOC scdoc)
set(FRACTALES_MAN_SOURCE ${PROJECT_SOURCE_DIR}/docs/fractales.1.scd)
if(SCDOC)
  set(FRACTALES_MAN_PAGE ${FRACTALES_DESKTOP_DIR}/fractales.1)
  add_custom_command(
    OUTPUT ${FRACTALES_MAN_PAGE} ${FRACTALES_MAN_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${SCDOC} -DGZIP=${GZIP} -DSOURCE=${FRACTALES_MAN_SOURCE}
      -DPAGE=${FRACTALES_MAN_PAGE} -DDATE=${FRACTALES_RELEASE_DATE} -DFRACTALES_DOC_DIR=${FRACTALES_DOC_DIR}
      -DLANGUAGES=${PROJECT_SOURCE_DIR}/data/languages -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${FRACTALES_MAN_SOURCE} ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
      ${PROJECT_SOURCE_DIR}/cmake/Languages.cmake ${LANGUAGE_FILES}
    COMMENT "Making the manual page")
  add_custom_target(fractales_man_page ALL DEPENDS ${FRACTALES_MAN_PAGE}.gz)
  install(FILES ${FRACTALES_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "scdoc not found: no manual page (./dev package installs it)")
endif()

# What Debian asks of every package's documentation folder: the copyright and
# a changelog, both compressed as dpkg would.
set(FRACTALES_CHANGELOG ${FRACTALES_DESKTOP_DIR}/changelog)
execute_process(COMMAND date -u -R -d ${FRACTALES_RELEASE_DATE} OUTPUT_VARIABLE FRACTALES_RELEASE_STAMP
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(data/changelog.in ${FRACTALES_CHANGELOG} @ONLY)
execute_process(COMMAND ${GZIP} -9n -c ${FRACTALES_CHANGELOG} OUTPUT_FILE ${FRACTALES_CHANGELOG}.gz
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES data/copyright ${FRACTALES_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The user's documentation, laid out as in the source so that its links and
# pictures hold: the README, the catalogue format, the example catalogues.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/catalogue.md docs/gallery.png docs/render-figure2-orders1-4.png docs/worksheet-figure2.png
  docs/catalogue-pentagon-gallery.png docs/catalogue-pentagon-inward.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
file(GLOB FRACTALES_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/*.txt)
install(FILES ${FRACTALES_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# A stripped install also drops the compiler's notes, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/fractales\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fractales)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "how six self-similar curves grow, order after order")
set(CPACK_PACKAGE_DESCRIPTION "A teaching program for teachers and students: it shows how six
self-similar curves, snowflakes and square islands, grow order after order
when every side of a polygon is replaced by a base model of short segments.
It is an exact port of a DOS-era program, with the same pixels, keys and
Spanish screens, in a window of sharp pixels. It also runs with no window
from a key script, and exports any figure as a PNG or SVG picture.
.
For the lesson it prints the numbers of every order (segments, lengths,
perimeters, areas, their ratios and the similarity dimension) as text, CSV
or JSON, and makes a printable worksheet of a figure (PDF or SVG, Spanish or
English, filled in or blank) and a GIF animation of a figure growing.
.
Figures of one's own come from catalogue files, which the program prints,
checks and loads. The same program also runs in a web page built from the
source. The README, the catalogue format and example catalogues are in
/usr/share/doc/fractales.")
set(CPACK_PACKAGE_CONTACT ${FRACTALES_MAINTAINER})
set(CPACK_PACKAGE_FILE_NAME fractales)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FRACTALES_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FRACTALES_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window loads SDL when it opens, the worksheet cairo and fontconfig when
# it is drawn (hosts/sdl/sdl_library.h, export/cairo_library.h), so
# dpkg-shlibdeps cannot see them among the program's libraries: they are
# named here, each from the version that has every function the program calls
# (as the libraries' symbols files date them). The worksheet's font, too,
# which no library pulls in (fontconfig only offers it as one alternative),
# and without which a sheet is refused.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.26.0), libcairo2 (>= 1.15.10), libfontconfig1 (>= 2.12.6), fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# ./dev package configures with the same prefix, so that the paths the program
# prints (its documentation) are the package's.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
