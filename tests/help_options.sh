# Sourced by the tests that hold the documentation to the program.

# help_long_options PROGRAM: every long option that PROGRAM --help,
# PROGRAM render --help and PROGRAM catalogue --help print, one a line.
help_long_options() {
  local program=$1
  { "$program" --help && "$program" render --help && "$program" catalogue --help; } |
    grep -oE '^ +(-[A-Za-z],)?--[a-z][a-z0-9-]*' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u
}
