# cmake -DSCREEN=screen.svg -DICON=icon.svg -P square_svg_icon.cmake
# The export draws the whole 640x480 screen; an icon is square, so its view
# is narrowed to the 480x480 square centred on the figure (x 110 to 490).
file(READ ${SCREEN} svg)
set(screen_view [[width="640" height="480" viewBox="0 0 640 480"]])
string(FIND "${svg}" "${screen_view}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCREEN}: no 640x480 view to narrow")
endif()
string(REPLACE "${screen_view}" [[width="480" height="480" viewBox="60 0 480 480"]] svg "${svg}")
file(WRITE ${ICON} "${svg}")
file(REMOVE ${SCREEN})
