# cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.scd -DPAGE=page.1 -DDATE=YYYY-MM-DD -DFRACTALES_DOC_DIR=...
#   -P man_page.cmake
# makes PAGE from its scdoc SOURCE, with the folder of the installed
# documentation put in, and PAGE.gz as Debian installs pages. The page carries
# the release date, not the day of the build, so builds agree.
execute_process(COMMAND date -u -d ${DATE} +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
configure_file(${SOURCE} ${PAGE}.scd @ONLY)
execute_process(COMMAND ${SCDOC} INPUT_FILE ${PAGE}.scd OUTPUT_FILE ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GZIP} -9n -c ${PAGE} OUTPUT_FILE ${PAGE}.gz COMMAND_ERROR_IS_FATAL ANY)
