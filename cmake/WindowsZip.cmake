# The Windows program as a zip to unpack anywhere (a USB stick, a folder of
# one's own) and run, with no installer: fractales.exe, LEEME.txt (Spanish)
# and README.txt (English) on how to start it, a launcher for each language
# but Spanish, the examples, the worksheet's font, and the documents the
# program points to (the manual, docs\catalogue.txt for catalogue files).
# cpack -G ZIP makes fractales-VERSION-win64.zip (see ./dev windows).

set(FRACTALES_ZIP_TEXTS ${CMAKE_BINARY_DIR}/zip-texts)
string(ASCII 239 187 191 FRACTALES_BOM)

# fractales_windows_text(TEXT DESTINATION): TEXT written as Windows' own
# editors read it, double-clicked: CRLF line ends, UTF-8 with its byte order
# mark (Notepad reads it so in every version).
function(fractales_windows_text text destination)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${FRACTALES_BOM}${text}")
endfunction()

# fractales_windows_document(SOURCE DESTINATION): a document of the sources,
# as it is, in the zip's form (read again when it changes).
function(fractales_windows_document source destination)
  configure_file(${source} ${destination}.source COPYONLY)
  file(READ ${destination}.source text)
  fractales_windows_text("${text}" ${destination})
endfunction()

# A launcher for each language but the default one, from the language files
# in the program's order (Spanish, English, then the others by their codes):
# "Fractales (English).cmd" starts the program with --lang en (and any
# further options given to it) and closes its console at once.
include(${CMAKE_CURRENT_LIST_DIR}/Languages.cmake)
fractales_languages(${PROJECT_SOURCE_DIR}/data/languages)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LANGUAGE_FILES})
set(FRACTALES_LAUNCHERS)
set(FRACTALES_LAUNCHER_LIST)
foreach(code IN LISTS FRACTALES_LANGUAGE_CODES)
  if(code STREQUAL "es")
    continue()
  endif()
  fractales_language_text(${PROJECT_SOURCE_DIR}/data/languages/${code}.txt language.name name)
  if(name STREQUAL "")
    message(FATAL_ERROR "data/languages/${code}.txt has no language.name line for its launcher")
  endif()
  set(launcher "${FRACTALES_ZIP_TEXTS}/Fractales (${name}).cmd")
  # Plain ASCII: cmd reads a .cmd file in the console's code page.
  set(script "@echo off\nrem Starts fractales with --lang ${code}, with no console left open.\n")
  string(APPEND script "rem What it saves goes into this folder.\ncd /d \"%~dp0\"\n")
  string(APPEND script "set FRACTALES_NO_CONSOLE=1\nstart \"\" \"%~dp0fractales.exe\" --lang ${code} %*\n")
  string(REPLACE "\n" "\r\n" script "${script}")
  file(WRITE ${launcher} "${script}")
  list(APPEND FRACTALES_LAUNCHERS ${launcher})
  string(APPEND FRACTALES_LAUNCHER_LIST "  Fractales (${name}).cmd\n")
endforeach()
string(REGEX REPLACE "\n$" "" FRACTALES_LAUNCHER_LIST "${FRACTALES_LAUNCHER_LIST}")
list(JOIN FRACTALES_LANGUAGE_CODES ", " FRACTALES_LANGUAGE_CODES)

foreach(text LEEME README)
  configure_file(data/windows/${text}.txt.in ${FRACTALES_ZIP_TEXTS}/${text}.txt.configured @ONLY)
  file(READ ${FRACTALES_ZIP_TEXTS}/${text}.txt.configured configured)
  fractales_windows_text("${configured}" ${FRACTALES_ZIP_TEXTS}/${text}.txt)
endforeach()
fractales_windows_document(LICENSE ${FRACTALES_ZIP_TEXTS}/LICENSE.txt)
fractales_windows_document(README.md ${FRACTALES_ZIP_TEXTS}/manual.txt)
fractales_windows_document(docs/catalogue.md ${FRACTALES_ZIP_TEXTS}/catalogue.txt)

install(FILES ${FRACTALES_ZIP_TEXTS}/LEEME.txt ${FRACTALES_ZIP_TEXTS}/README.txt ${FRACTALES_ZIP_TEXTS}/LICENSE.txt
  ${FRACTALES_LAUNCHERS} DESTINATION .)
# The manual's pictures keep their places beside it.
install(FILES ${FRACTALES_ZIP_TEXTS}/manual.txt ${FRACTALES_ZIP_TEXTS}/catalogue.txt docs/gallery.png
  docs/render-figure2-orders1-4.png docs/worksheet-figure2.png docs/catalogue-pentagon-gallery.png
  docs/catalogue-pentagon-inward.png DESTINATION docs)
install(DIRECTORY examples/ DESTINATION examples)
# The worksheet's font, which Windows does not have: read from fonts/ by the
# program alone (export/sheet_font_linked.cpp), with its licence.
install(FILES ${FRACTALES_SHEET_FONTS} DESTINATION fonts)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION fonts RENAME DejaVu-copyright.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fractales)
set(CPACK_PACKAGE_FILE_NAME fractales-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
