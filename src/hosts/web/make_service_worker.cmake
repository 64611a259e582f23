# Writes the page's service worker from its template: the list of the page's
# files, and a version that is a hash of all their contents, so that every
# build with any change gets a cache of its own.
#
#   cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES=a,b,... -P make_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${quoted})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
