#!/usr/bin/env bash
# The Windows program, run under wine, against the Linux program built from
# the same sources: every picture, SVG, GIF, table, screenshot and text it
# writes must be the same bytes, the worksheets too. The worksheet is also
# read back here, by the Linux tools (poppler, librsvg), which a program
# inside wine cannot start.
#
#   outputs_test.sh WINE_RUN FRACTALES.EXE LINUX_FRACTALES
set -euo pipefail

WINE_RUN=$1
EXE=$2
LINUX=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/windows" "$WORK/linux"
failures=0
compared=0

windows() { (cd "$WORK/windows" && "$WINE_RUN" "$EXE" "$@" </dev/null); }
linux() { (cd "$WORK/linux" && "$LINUX" "$@" </dev/null); }

# same NAME ARGUMENTS...: both programs run the same command; their standard
# output, standard error, exit status and every file they wrote must agree.
same() {
  local name=$1 status_windows=0 status_linux=0
  shift
  rm -rf "$WORK/windows"/* "$WORK/linux"/*
  windows "$@" >"$WORK/$name.windows.out" 2>"$WORK/$name.windows.err" || status_windows=$?
  linux "$@" >"$WORK/$name.linux.out" 2>"$WORK/$name.linux.err" || status_linux=$?
  if [[ ${DOCUMENTS:-} == placed ]]; then
    documents_placed windows "$WORK/$name.windows.out"
    documents_placed linux "$WORK/$name.linux.out"
  fi
  compared=$((compared + 1))
  local problem=
  ((status_windows == status_linux)) || problem+=" status $status_windows, not $status_linux;"
  cmp -s "$WORK/$name.windows.out" "$WORK/$name.linux.out" || problem+=" standard output differs;"
  cmp -s "$WORK/$name.windows.err" "$WORK/$name.linux.err" || problem+=" standard error differs;"
  diff -r "$WORK/windows" "$WORK/linux" >/dev/null || problem+=" the files written differ;"
  if [[ -n $problem ]]; then
    echo "FAIL $name (fractales $*):$problem" >&2
    sed -n '1,5s/^/  windows said: /p' "$WORK/$name.windows.err" >&2
    failures=$((failures + 1))
  fi
}

# Where the documents are is the one thing that differs by design: the
# package's folder on Linux, with its manual page; on Windows the zip's
# files beside fractales.exe, found from the program's own folder. In both
# programs' texts each place becomes a mark, and the rest must agree.
WINDOWS_FOLDER="$("$WINE_RUN" winepath -w "$(cd "$(dirname "$EXE")" && pwd)" </dev/null | tr -d '\r')\\"
[[ $WINDOWS_FOLDER == ?:\\*\\ ]] || { echo "FAIL: winepath gives '$WINDOWS_FOLDER'" >&2; exit 1; }
documents_placed() {
  local text
  text=$(<"$2")
  if [[ $1 == windows ]]; then
    text=${text//"$WINDOWS_FOLDER"/<FOLDER>}
    text=${text//README.txt/<README>}
    text=${text//'docs\catalogue.txt'/<CATALOGUE>}
    text=${text//'examples\'/<EXAMPLES>}
  else
    text=$(sed -E 's#/[^ ]*/share/doc/fractales/#<FOLDER>#g; s# Also: man fractales\.$##' <<<"$text")
    text=${text//README.md/<README>}
    text=${text//docs\/catalogue.md/<CATALOGUE>}
    text=${text//examples\//<EXAMPLES>}
  fi
  printf '%s\n' "$text" >"$2"
}

echo "-- pictures, SVG and GIF"
for figure in 1 2 3 4 5 6; do
  same "png-$figure" render --figure "$figure" --orders 1-4 --out f.png
  same "svg-$figure" render --figure "$figure" --orders 1-3 --out f.svg
done
same png-zoom render --figure 2 --orders 1-5 --out z.png --zoom 3
same png-largest render --figure 4 --orders 6 --out big.png
same png-stdout render --figure 2 --orders 1-4 --out -
same svg-stdout render --figure 1 --orders 3 --out - --format svg
same gif-2 render --animate a.gif --figure 2 --orders 1-3
same gif-5 render --animate a.gif --figure 5 --orders 1-3 --seconds 4 --zoom 2
same catalogue-png render --catalogue "$(dirname "$0")/../../examples/pentagon-inward.txt" --figure 6 --orders 1-4 \
  --out p.png

echo "-- tables and texts"
for format in text csv json; do
  same "table-$format" render --table --format "$format"
done
same table-figure render --table --figure 4
same list render --list
DOCUMENTS=placed same catalogue catalogue
same version --version
DOCUMENTS=placed same help --help
DOCUMENTS=placed same render-help render --help

echo "-- headless screens"
for keys in '' 2 2xxxxxx4 4xxxxxx6 '6{esc}' '{after:20}3' 1xxx9 'F'; do
  same "headless-$keys" --headless --keys "$keys" --screenshot s.png --print-text
done

echo "-- refusals and failures"
same bad-figure render --figure 9 --orders 1 --out f.png
same bad-order render --figure 2 --orders 3-1 --out f.png
same bad-name render --figure 2 --orders 1 --out f.bmp
same missing-folder render --figure 2 --orders 1 --out missing/f.png
same bad-keys --headless --keys '{nokey}'
same missing-keys-file --headless --keys-file missing.txt

echo "-- the worksheet, read by poppler and librsvg"
# Every language of data/languages/, each a file.
for file in "$(dirname "$0")"/../../data/languages/*.txt; do
  language=$(basename "$file" .txt)
  rm -rf "$WORK/windows"/* "$WORK/linux"/*
  windows render --sheet s.pdf --figure 2 --lang "$language" || { echo "FAIL: no worksheet ($language)" >&2; exit 1; }
  linux render --sheet s.pdf --figure 2 --lang "$language"
  [[ $(pdfinfo "$WORK/windows/s.pdf") =~ $'\n'Pages:\ +1$'\n' ]] || { echo "FAIL: pdfinfo cannot read the worksheet" >&2; exit 1; }
  compared=$((compared + 1))
  if ! diff <(pdftotext -layout "$WORK/windows/s.pdf" -) <(pdftotext -layout "$WORK/linux/s.pdf" -) >&2; then
    echo "FAIL: the worksheet's text ($language) differs from the Linux one's" >&2
    failures=$((failures + 1))
  fi
done
windows render --sheet s.svg --figure 4 --orders 1-3 --blank
rsvg-convert "$WORK/windows/s.svg" -o "$WORK/sheet.png" || { echo "FAIL: librsvg cannot draw the SVG worksheet" >&2; exit 1; }

echo "-- the worksheets, byte for byte"
# The same numbers, printed alike, the same glyphs' outlines from the same
# font files and FreeType, the same font subsets under the same names: the
# SVG sheet is the same bytes, and so is the PDF sheet once its date is set.
export SOURCE_DATE_EPOCH=1700000000
for file in "$(dirname "$0")"/../../data/languages/*.txt; do
  language=$(basename "$file" .txt)
  same "sheet-pdf-$language" render --sheet s.pdf --figure 2 --lang "$language"
  same "sheet-svg-$language" render --sheet s.svg --figure 2 --lang "$language"
done
for figure in 1 3 4 5 6; do
  same "sheet-svg-$figure" render --sheet s.svg --figure "$figure"
done
same sheet-svg-blank render --sheet s.svg --figure 4 --orders 1-3 --blank --lang en
same sheet-pdf-blank render --sheet s.pdf --figure 4 --orders 1-3 --blank
same sheet-pdf-catalogue render --sheet s.pdf --catalogue "$(dirname "$0")/../../examples/pentagon-inward.txt" \
  --figure 6
same sheet-svg-letter render --sheet s.svg --figure 3 --paper letter --lang ca
same sheet-svg-boxes render --sheet s.svg --figure 2 --boxes
same sheet-pdf-boxes render --sheet s.pdf --figure 3 --boxes --lang en
unset SOURCE_DATE_EPOCH

echo "$((compared - failures)) passed, $failures failed"
((failures == 0))
