#!/usr/bin/env bash
# The zip as a teacher gets it: unpacked anywhere, fractales.exe runs from it
# under wine with no DLL beside it but Windows' own, and has its README.txt,
# manual, examples and the worksheet's font.
#
#   zip_test.sh WINE_RUN fractales-VERSION-win64.zip
set -euo pipefail

WINE_RUN=$1
ZIP=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

unzip -q "$ZIP" -d "$WORK/stick" || fail "cannot unzip $ZIP"
top=$WORK/stick/$(basename "$ZIP" .zip)
for file in fractales.exe README.txt README.md LICENSE docs/catalogue.md docs/gallery.png examples/pentagon-inward.txt \
  examples/square-inward.txt fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf fonts/DejaVu-copyright.txt; do
  [[ -f $top/$file ]] || fail "the zip has no $file"
done
grep -q $'\r$' "$top/README.txt" || fail "README.txt does not have Windows line ends"

# Only Windows' own libraries: nothing of the compiler's, SDL's or cairo's.
x86_64-w64-mingw32-objdump -p "$top/fractales.exe" >"$WORK/headers"
awk '/DLL Name:/ { print tolower($3) }' "$WORK/headers" >"$WORK/dlls"
while read -r dll; do
  case "$dll" in
    advapi32.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | setupapi.dll | \
      shell32.dll | user32.dll | version.dll | winmm.dll | msimg32.dll | dinput8.dll) ;;
    *) fail "fractales.exe needs $dll, which Windows does not have" ;;
  esac
done <"$WORK/dlls"
grep -q 'Subsystem.*(Windows GUI)' "$WORK/headers" ||
  fail "fractales.exe would open a console when double-clicked"

mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
[[ $("$WINE_RUN" "$top/fractales.exe" --version </dev/null) == "fractales "* ]] || fail "--version"
"$WINE_RUN" "$top/fractales.exe" render --sheet sheet.pdf --figure 2 </dev/null || fail "no worksheet"
[[ $(pdfinfo sheet.pdf) =~ $'\n'Pages:\ +1$'\n' ]] || fail "pdfinfo cannot read the worksheet"
[[ $(pdffonts sheet.pdf) == *DejaVuSans* ]] || fail "the worksheet is not in DejaVu Sans"
"$WINE_RUN" "$top/fractales.exe" render --catalogue "$top/examples/pentagon-inward.txt" --figure 6 --orders 1-3 \
  --out pentagon.png </dev/null || fail "the example catalogue"
echo "zip: 1 passed, 0 failed"
