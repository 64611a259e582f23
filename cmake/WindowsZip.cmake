# The Windows program as a zip to unpack anywhere (a USB stick, a folder of
# one's own) and run, with no installer: fractales.exe, how to start it, the
# examples, the worksheet's font, and the documents the program points to (the README for key
# scripts, docs/catalogue.md for catalogue files). cpack -G ZIP makes
# fractales-VERSION-win64.zip (see ./dev windows).

set(FRACTALES_ZIP_TEXTS ${CMAKE_BINARY_DIR}/zip-texts)
# The README names the languages of data/languages/.
include(cmake/Languages.cmake)
fractales_languages(${PROJECT_SOURCE_DIR}/data/languages)
# Windows' own editors expect CRLF.
configure_file(data/windows/README.txt.in ${FRACTALES_ZIP_TEXTS}/README.txt @ONLY NEWLINE_STYLE CRLF)
# README.md and docs/ keep their places, so that their links hold.
install(FILES ${FRACTALES_ZIP_TEXTS}/README.txt README.md LICENSE DESTINATION .)
install(FILES docs/catalogue.md docs/gallery.png docs/render-figure2-orders1-4.png docs/worksheet-figure2.png
  docs/catalogue-pentagon-gallery.png docs/catalogue-pentagon-inward.png DESTINATION docs)
install(DIRECTORY examples/ DESTINATION examples)
# The worksheet's font, which Windows does not have: used from fonts/ by the
# program alone (system/fonts_win32.cpp), with its licence.
set(FRACTALES_DEJAVU /usr/share/fonts/truetype/dejavu)
install(FILES ${FRACTALES_DEJAVU}/DejaVuSans.ttf ${FRACTALES_DEJAVU}/DejaVuSans-Bold.ttf DESTINATION fonts)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION fonts RENAME DejaVu-copyright.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fractales)
set(CPACK_PACKAGE_FILE_NAME fractales-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
