#!/usr/bin/env bash
# The zip as a teacher gets it, unpacked into a folder of their own whose
# name has spaces and accents: fractales.exe runs from it under wine with no
# DLL beside it but Windows' own, carries its icon, version and manifest,
# exports nothing, and has its texts, launchers, manual, examples and the
# worksheet's font. Started from a console it writes there, through a pipe
# and through "start /wait" as README.txt shows them; started with no
# console, a failure shows a message box (its text read through the
# program's test hook, FRACTALES_MESSAGE_BOX_FILE) in the program's language.
#
#   zip_test.sh WINE_RUN fractales-VERSION-win64.zip LINUX_FRACTALES SOURCE_DIR
set -euo pipefail

WINE_RUN=$1
ZIP=$2
LINUX=$3
SOURCE=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; [[ -z ${INSIDE_ZIP:-} ]] || rm -rf "$INSIDE_ZIP"' EXIT
failures=0
checks=0
fail() { echo "FAIL: $*" >&2; exit 1; }
# check DESCRIPTION COMMAND...: one check, counted; the suite goes on after a failure.
check() {
  local description=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAIL: $description" >&2
    failures=$((failures + 1))
  fi
}

VERSION=$(sed -nE 's/^project\(fractales VERSION ([0-9.]+) .*/\1/p' "$SOURCE/CMakeLists.txt")
[[ -n $VERSION ]] || fail "no version in $SOURCE/CMakeLists.txt"
# language_text CODE KEY: the text of KEY in data/languages/CODE.txt.
language_text() { sed -nE "s/^$2 = \"(.*)\"\$/\\1/p" "$SOURCE/data/languages/$1.txt"; }

DESK="$WORK/Profe/Escritorio/Matemáticas 3º"
mkdir -p "$DESK"
unzip -q "$ZIP" -d "$DESK" || fail "cannot unzip $ZIP"
top=$DESK/fractales-$VERSION-win64
exe=$top/fractales.exe
[[ -f $exe ]] || fail "the zip has no fractales-$VERSION-win64/fractales.exe"
wine_path() { "$WINE_RUN" winepath -w "$1" </dev/null | tr -d '\r'; }

echo "-- the files"
# A launcher for each language but Spanish, named by its file's language.name.
launchers=()
for language_file in "$SOURCE"/data/languages/*.txt; do
  code=$(basename "$language_file" .txt)
  [[ $code == es ]] && continue
  launchers+=("Fractales ($(language_text "$code" 'language\.name')).cmd")
done
((${#launchers[@]} > 0)) || fail "no language but Spanish in $SOURCE/data/languages"
for file in fractales.exe LEEME.txt README.txt LICENSE.txt docs/manual.txt docs/catalogue.txt docs/gallery.png \
  examples/pentagon-inward.txt examples/square-inward.txt fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf \
  fonts/DejaVu-copyright.txt "${launchers[@]}"; do
  check "the zip has $file" test -f "$top/$file"
done
for file in README.md LICENSE docs/catalogue.md; do
  check "the zip has $file, which does not open with a double-click" test ! -e "$top/$file"
done

# Texts that Notepad opens as they are: every line ends in CRLF, and UTF-8
# starts with its byte order mark. The launchers are plain ASCII, as cmd reads them.
crlf_only() { ! grep -qv $'\r$' "$1"; }
has_bom() { [[ $(head -c 3 "$1" | od -An -tx1 | tr -d ' \n') == efbbbf ]]; }
ascii_only() { ! LC_ALL=C grep -q '[^ -~[:space:]]' "$1"; }
for text in LEEME.txt README.txt LICENSE.txt docs/manual.txt docs/catalogue.txt; do
  check "$text has a line that does not end in CRLF" crlf_only "$top/$text"
  check "$text does not start with UTF-8's byte order mark" has_bom "$top/$text"
done
for launcher in "${launchers[@]}"; do
  check "$launcher has a line that does not end in CRLF" crlf_only "$top/$launcher"
  check "$launcher is not plain ASCII" ascii_only "$top/$launcher"
done
# What the two texts must tell a teacher, each in its language.
mentions() { grep -qF -- "$2" "$top/$1"; }
for phrase in "Extraer todo" "Más información" "Ejecutar de todas formas" "Desbloquear" "--lang en" "Ctrl+F5" \
  "fractales.exe --help | more" "start /wait fractales.exe" "set SOURCE_DATE_EPOCH=" "${launchers[@]}"; do
  check "LEEME.txt does not say \"$phrase\"" mentions LEEME.txt "$phrase"
done
for phrase in "Extract All" "More info" "Run anyway" "Unblock" "--lang en" "Ctrl+F5" "fractales.exe --help | more" \
  "start /wait fractales.exe" "set SOURCE_DATE_EPOCH=" "${launchers[@]}"; do
  check "README.txt does not say \"$phrase\"" mentions README.txt "$phrase"
done
# The languages --lang takes, in the program's order (--help's): Spanish,
# English, then the others by their codes.
others=()
for language_file in "$SOURCE"/data/languages/*.txt; do
  code=$(basename "$language_file" .txt)
  [[ $code == es || $code == en ]] || others+=("$code")
done
mapfile -t others < <(printf '%s\n' "${others[@]}" | LC_ALL=C sort)
choices=$(printf '%s, ' es en "${others[@]}")
choices=${choices%, }
check "LEEME.txt does not list the languages as \"$choices\"" mentions LEEME.txt "--lang admite $choices (es"
check "README.txt does not list the languages as \"$choices\"" mentions README.txt "--lang takes $choices (es"

echo "-- the program: imports, exports, resources"
x86_64-w64-mingw32-objdump -p "$exe" >"$WORK/headers"
awk '/DLL Name:/ { print tolower($3) }' "$WORK/headers" >"$WORK/dlls"
while read -r dll; do
  case "$dll" in
    advapi32.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | setupapi.dll | \
      shell32.dll | user32.dll | version.dll | winmm.dll | msimg32.dll | dinput8.dll) ;;
    *) check "fractales.exe needs $dll, which Windows does not have" false ;;
  esac
done <"$WORK/dlls"
check "fractales.exe would open a console when double-clicked" grep -q 'Subsystem.*(Windows GUI)' "$WORK/headers"
check "fractales.exe exports functions" bash -c '! grep -qi "there is an export table" "$1"' - "$WORK/headers"
check "fractales.exe names pixman's functions" bash -c '! grep -q pixman_ "$1"' - "$WORK/headers"

wrestool -l "$exe" >"$WORK/resources" 2>&1 || true
check "fractales.exe has no icon group" grep -q -- '--type=14 ' "$WORK/resources"
check "fractales.exe has no version resource" grep -q -- '--type=16 ' "$WORK/resources"
check "fractales.exe has no manifest" grep -q -- '--type=24 ' "$WORK/resources"
# The icon: the Linux icons' drawing, at each size Windows asks for.
wrestool -x --type=14 "$exe" -o "$WORK/fractales.ico" 2>/dev/null || true
icotool -l "$WORK/fractales.ico" >"$WORK/icon-sizes" 2>&1 || true
mkdir -p "$WORK/icon"
icotool -x -o "$WORK/icon" "$WORK/fractales.ico" 2>/dev/null || true
for size in 16 32 48 256; do
  check "the icon has no ${size}-pixel image" grep -q -- "--width=$size --height=$size" "$WORK/icon-sizes"
  "$(dirname "$LINUX")/make_icon" "$WORK/linux-$size.png" "$size"
  check "the ${size}-pixel icon is not the Linux one" cmp -s "$WORK/linux-$size.png" "$WORK"/icon/*_${size}x${size}x32.png
done
# The version: the project's, in the fixed part (1,0,0,0 as four 16-bit
# numbers) and as text, and the one --version prints.
wrestool -x --raw --type=16 "$exe" >"$WORK/version.res" 2>/dev/null || true
iconv -f UTF-16LE -t UTF-8 -c <"$WORK/version.res" | tr -c '[:print:]' '\n' | grep -v '^$' >"$WORK/version.txt" || true
value_after() { grep -A1 -x "$1" "$WORK/version.txt" | tail -1; }
for field in FileVersion ProductVersion; do
  check "the $field is not $VERSION" test "$(value_after "$field")" = "$VERSION"
done
check "the ProductName is not Fractales" test "$(value_after ProductName)" = Fractales
check "the OriginalFilename is not fractales.exe" test "$(value_after OriginalFilename)" = fractales.exe
check "there is no copyright" grep -q '^Copyright' <(value_after LegalCopyright)
IFS=. read -r major minor patch <<<"$VERSION"
fixed=$(printf '%04x%04x%04x%04x' "$minor" "$major" 0 "$patch")
fixed_le=$(sed -E 's/(..)(..)(..)(..)(..)(..)(..)(..)/\2\1\4\3\6\5\8\7/' <<<"$fixed")
check "the fixed file version is not $VERSION" grep -q "bd04effe00000100$fixed_le" <(od -An -tx1 -v "$WORK/version.res" | tr -d ' \n')
check "--version is not fractales $VERSION" test "$("$WINE_RUN" "$exe" --version </dev/null)" = "fractales $VERSION"
wrestool -x --raw --type=24 "$exe" >"$WORK/manifest.xml" 2>/dev/null || true
check "the manifest is not per-monitor DPI aware (v2)" grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' "$WORK/manifest.xml"
check "the manifest's code page is not UTF-8" grep -q '<activeCodePage[^>]*>UTF-8</activeCodePage>' "$WORK/manifest.xml"
check "the manifest does not list Windows 10 and 11" grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' \
  "$WORK/manifest.xml"

echo "-- help and catalogue point to the zip's files"
folder="$(wine_path "$top")\\"
cd "$top"
"$WINE_RUN" fractales.exe --help </dev/null >"$WORK/help" 2>&1 || true
"$WINE_RUN" fractales.exe catalogue </dev/null >"$WORK/catalogue" 2>&1 || true
check "--help does not name ${folder}README.txt" grep -qF "$folder (README.txt, docs\\catalogue.txt, examples\\)." \
  "$WORK/help"
check "the catalogue's header does not name ${folder}docs\\catalogue.txt" grep -qF "# ${folder}docs\\catalogue.txt, and" \
  "$WORK/catalogue"
check "the catalogue's header does not name ${folder}examples\\" grep -qF "# ${folder}examples\\ has figures" \
  "$WORK/catalogue"
for text in help catalogue; do
  check "the $text names a Linux folder" bash -c '! grep -qE "/usr/|share/doc" "$1"' - "$WORK/$text"
  check "the $text names the manual page" bash -c '! grep -q "man fractales" "$1"' - "$WORK/$text"
done

echo "-- a console sees what it writes, as README.txt writes it"
# Each command line of README.txt's that reads what the program writes, run
# as it is in cmd: through a pipe, and under "start /wait" in a console of
# its own (a terminal that wine's console draws on, with its cursor moves:
# the texts are compared without their blanks).
mapfile -t forms < <(sed -nE 's/^  ((fractales\.exe .*\| more)|(start \/wait fractales\.exe .*))\r$/\1/p' "$top/README.txt")
((${#forms[@]} >= 2)) || fail "README.txt shows no command through a pipe and none with start /wait"
bare() { tr -d ' \t\r\n' | sed -E 's/\x1b\[[?0-9;]*[A-Za-z]//g' | tr -d ' '; }
for form in "${forms[@]}"; do
  arguments=${form#start /wait }
  arguments=${arguments#fractales.exe }
  arguments=${arguments% | more}
  read -ra arguments <<<"$arguments"
  # The first line: wine's console redraws the rest of a screenful in its
  # own order.
  "$LINUX" "${arguments[@]}" </dev/null >"$WORK/linux-console" || true
  expected=$(sed -n 1p "$WORK/linux-console" | bare)
  [[ -n $expected ]] || fail "the Linux program prints nothing for $form"
  status=0
  if [[ $form == *"| more" ]]; then
    timeout 120 "$WINE_RUN" cmd /c "$form" </dev/null >"$WORK/console" 2>&1 || status=$?
  else
    timeout 120 script -qec "$(printf '%q ' "$WINE_RUN" cmd /c "$form")" /dev/null </dev/null >"$WORK/console" 2>&1 ||
      status=$?
  fi
  check "'$form' ends with status $status" test "$status" -eq 0
  check "'$form' does not print what the Linux program prints" grep -qF -- "$expected" <(bare <"$WORK/console")
  [[ $form == *--help* ]] && check "'$form' does not name README.txt" grep -qF README.txt <(bare <"$WORK/console")
done

echo "-- started with no console, a failure shows a message box"
export FRACTALES_MESSAGE_BOX_FILE
FRACTALES_MESSAGE_BOX_FILE=$(wine_path "$WORK/box.txt")
# box_says FILE TITLE LINE HELP: the box's text file holds the title, the
# program's line and the help below it.
box_says() {
  [[ -f $1 ]] && [[ $(sed -n 1p "$1") == "$2" ]] && [[ $(sed -n 2p "$1") == "$3" ]] && grep -qxF -- "$4" "$1"
}
# "start /wait" from a cmd with no console of its own starts the program as
# a double-click does: with no console and no standard handles.
rm -f "$WORK/box.txt"
status=0
timeout 120 "$WINE_RUN" cmd /c start /wait fractales.exe --lang xx </dev/null >"$WORK/said" 2>&1 || status=$?
check "a bad --lang with no console ends with status $status, not 2" test "$status" -eq 2
linux_line=$("$LINUX" --lang xx 2>&1 </dev/null || true)
check "a bad --lang with no console shows no box with its line in Spanish" box_says "$WORK/box.txt" \
  "$(language_text es 'windows\.box-title')" "$linux_line" "$(language_text es 'windows\.box-help')"
# The English launcher starts the program in English with no console: a bad
# option given to it is said in a box, in English.
rm -f "$WORK/box.txt"
timeout 120 "$WINE_RUN" cmd /c call "Fractales (English).cmd" --speed abc </dev/null >"$WORK/said" 2>&1 || true
for _ in $(seq 120); do [[ -s $WORK/box.txt ]] && break; sleep 0.5; done
linux_line=$("$LINUX" --lang en --speed abc 2>&1 </dev/null || true)
check "the English launcher with a bad option shows no box with its line in English" box_says "$WORK/box.txt" \
  "$(language_text en 'windows\.box-title')" "$linux_line" "$(language_text en 'windows\.box-help')"
check "the English launcher's program wrote to the console" test ! -s "$WORK/said"

echo "-- opened inside the zip, without extracting it"
# Explorer copies the program alone into a folder of the temporary folder.
temporary=$("$WINE_RUN" cmd /c echo %TEMP% </dev/null | tr -d '\r')
INSIDE_ZIP="$("$WINE_RUN" winepath -u "$temporary" </dev/null)/Temp1_fractales-$VERSION-win64.zip"
mkdir -p "$INSIDE_ZIP/fractales-$VERSION-win64"
cp "$exe" "$INSIDE_ZIP/fractales-$VERSION-win64/"
rm -f "$WORK/box.txt"
status=0
(cd "$INSIDE_ZIP/fractales-$VERSION-win64" &&
  timeout 120 "$WINE_RUN" cmd /c start /wait fractales.exe </dev/null >/dev/null 2>&1) || status=$?
check "opened inside the zip it ends with status $status, not 1" test "$status" -eq 1
check "opened inside the zip it does not say to extract the zip first" box_says "$WORK/box.txt" \
  "$(language_text es 'windows\.box-title')" "fractales: $(language_text es 'windows\.inside-zip')" \
  "$(language_text es 'windows\.box-help')"

echo "-- saved in the folder with accents, under names with accents"
# Started from the unpacked folder, as README.txt says, with names given as
# they are typed: relative, and whole Windows paths. Each file must be where
# its name says, under that very name, and the Linux program's same bytes.
mkdir "$WORK/accents-linux"
cd "$top"
ls -A >"$WORK/before-saving"
saved=("Ficha del copo 3º.pdf" "Captura año 3º.png" "Isla cuadrática ñ.png" "Ficha €.svg")
SOURCE_DATE_EPOCH=1700000000 "$WINE_RUN" fractales.exe render --sheet "${saved[0]}" --figure 2 </dev/null ||
  fail "no worksheet named ${saved[0]}"
"$WINE_RUN" fractales.exe --headless --keys 2 --screenshot "${saved[1]}" </dev/null || fail "no screenshot ${saved[1]}"
"$WINE_RUN" fractales.exe --headless --keys 4xxxxxx6 --screenshot "$folder${saved[2]}" </dev/null ||
  fail "no screenshot $folder${saved[2]}"
"$WINE_RUN" fractales.exe render --sheet "$folder${saved[3]}" --figure 5 --blank </dev/null ||
  fail "no worksheet $folder${saved[3]}"
(
  cd "$WORK/accents-linux"
  SOURCE_DATE_EPOCH=1700000000 "$LINUX" render --sheet "${saved[0]}" --figure 2
  "$LINUX" --headless --keys 2 --screenshot "${saved[1]}"
  "$LINUX" --headless --keys 4xxxxxx6 --screenshot "${saved[2]}"
  "$LINUX" render --sheet "${saved[3]}" --figure 5 --blank
) </dev/null || fail "the Linux program's files with accents"
for name in "${saved[@]}"; do
  check "$name is not in the folder with accents, under its name" test -f "$top/$name"
  check "$name is not the Linux program's" cmp -s "$top/$name" "$WORK/accents-linux/$name"
done
# Nothing else was written: no name mangled into another.
comm -13 <(sort "$WORK/before-saving") <(ls -A | sort) >"$WORK/written"
check "the names written are not those given: $(tr '\n' '|' <"$WORK/written")" cmp -s "$WORK/written" \
  <(printf '%s\n' "${saved[@]}" | sort)

echo "-- the program alone, without the zip's fonts"
# Copied out of the unpacked folder with nothing beside it: a worksheet is
# refused in one line that says what is missing, and no file is left; every
# other export goes on working.
mkdir "$WORK/alone"
cp "$exe" "$WORK/alone/"
cd "$WORK/alone"
status=0
"$WINE_RUN" fractales.exe render --sheet s.svg --figure 2 </dev/null 2>"$WORK/alone-said" || status=$?
check "a sheet with no fonts folder ends with status $status, not 1" test "$status" -eq 1
check "a sheet with no fonts folder does not say one line of what is missing: $(cat "$WORK/alone-said")" \
  bash -c '[[ $(wc -l <"$1") -eq 1 ]] && grep -q "^fractales: .*fonts.DejaVuSans\.ttf.*keep the fonts folder of the zip beside fractales\.exe" "$1"' \
  - "$WORK/alone-said"
check "a sheet with no fonts folder leaves a file" test ! -e s.svg
"$WINE_RUN" fractales.exe render --figure 2 --orders 1-3 --out s.png </dev/null || true
check "with no fonts folder a PNG is not made" test -s s.png

echo "-- the worksheet and a catalogue from the unpacked folder"
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
"$WINE_RUN" "$exe" render --sheet sheet.pdf --figure 2 </dev/null || fail "no worksheet"
check "pdfinfo cannot read the worksheet" grep -qE '^Pages: +1$' <(pdfinfo sheet.pdf)
check "the worksheet is not in DejaVu Sans" grep -q DejaVuSans <(pdffonts sheet.pdf)
"$WINE_RUN" "$exe" render --catalogue "$top/examples/pentagon-inward.txt" --figure 6 --orders 1-3 \
  --out pentagon.png </dev/null || fail "the example catalogue"

echo "zip: $((checks - failures)) passed, $failures failed"
((failures == 0))
