# cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.scd -DPAGE=page.1 -DDATE=YYYY-MM-DD -DFRACTALES_DOC_DIR=...
#   -DLANGUAGES=data/languages -P man_page.cmake
# makes PAGE from its scdoc SOURCE, with the folder of the installed
# documentation and the languages of the folder LANGUAGES put in, and PAGE.gz
# as Debian installs pages. The page carries
# the release date, not the day of the build, so builds agree.
execute_process(COMMAND date -u -d ${DATE} +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
include(${CMAKE_CURRENT_LIST_DIR}/Languages.cmake)
fractales_languages(${LANGUAGES})
configure_file(${SOURCE} ${PAGE}.scd @ONLY)
execute_process(COMMAND ${SCDOC} INPUT_FILE ${PAGE}.scd OUTPUT_FILE ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GZIP} -9n -c ${PAGE} OUTPUT_FILE ${PAGE}.gz COMMAND_ERROR_IS_FATAL ANY)
