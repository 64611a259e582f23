#!/usr/bin/env bash
# Every long option of fractales --help and fractales render --help is
# described in the manual page (as a bold *--option*) and completed by the
# bash completion, so a new option cannot go undocumented.
#
#   documented_options_test.sh FRACTALES MANUAL_PAGE.scd BASH_COMPLETION
set -euo pipefail
program=$1 page=$2 completion=$3
. "$(dirname "$0")/help_options.sh"

options=$(help_long_options "$program")
if [ -z "$options" ]; then
  echo "no long option found in $program --help" >&2
  exit 1
fi
failed=0
for option in $options; do
  if ! grep -qF -- "*$option*" "$page"; then
    echo "$page does not describe $option" >&2
    failed=1
  fi
  if ! grep -qE -- "(^|[ '])$option([ ']|\$)" "$completion"; then
    echo "$completion does not complete $option" >&2
    failed=1
  fi
done
exit "$failed"
