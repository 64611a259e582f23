#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds nothing wrong, it holds
# every file of the desktop program and its documentation, it depends on the
# worksheet's font, and unpacked, its program is the build's (the same
# version, the same pixels) with its metainfo, desktop entry (the build's,
# whose window class the window test holds), manual page and completion
# passing their own checkers, and every documentation path it prints there.
#
#   package_test.sh PACKAGE.deb REFERENCE_FRACTALES
set -euo pipefail
package=$1 reference=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$(dirname "$0")/help_options.sh"

APP_ID=io.github.fractales.Fractales
FILES=(
  usr/bin/fractales
  usr/share/applications/$APP_ID.desktop
  usr/share/metainfo/$APP_ID.metainfo.xml
  usr/share/man/man1/fractales.1.gz
  usr/share/bash-completion/completions/fractales
  usr/share/doc/fractales/copyright
  usr/share/doc/fractales/changelog.gz
  usr/share/icons/hicolor/scalable/apps/fractales.svg
  usr/share/doc/fractales/README.md
  usr/share/doc/fractales/docs/catalogue.md
)
for example in "$source_dir"/examples/*.txt; do FILES+=("usr/share/doc/fractales/examples/${example##*/}"); done
ICON_SIZES=(16 32 48 64 128 256)
for size in "${ICON_SIZES[@]}"; do FILES+=("usr/share/icons/hicolor/${size}x$size/apps/fractales.png"); done

failed=0
fail() {
  echo "package_test: $*" >&2
  failed=1
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

lintian_report=$(lintian --fail-on error,warning "$package" 2>&1) || fail "lintian on $package: $lintian_report"

contents=$(dpkg-deb -c "$package" | awk '{print $NF}')
for file in "${FILES[@]}"; do
  grep -qx "\./$file" <<<"$contents" || fail "$package does not hold /$file"
done

# SDL, cairo and fontconfig are loaded only by the commands that use them, so
# no tool finds them among the program's libraries: the package must still
# depend on them, and on the worksheet's font.
depends=$(dpkg-deb -f "$package" Depends)
for library in 'libsdl2-2.0-0 (>= 2.26' 'libcairo2 (>= 1.1' 'libfontconfig1 (>= 2.'; do
  grep -qF "$library" <<<"$depends" || fail "the package does not depend on $library...): $depends"
done
grep -qE '(^|, )fonts-dejavu-core(,|$| )' <<<"$depends" || fail "Depends does not name fonts-dejavu-core: $depends"

dpkg -x "$package" "$root"
program=$root/usr/bin/fractales
version=$(dpkg-deb -f "$package" Version)
[ "$("$program" --version)" = "fractales $version" ] || fail "the packaged program is not version $version"
keys=4xxxxx6  # figure 4's largest order in the browser: 100842 segments
"$program" --headless --keys "$keys" --screenshot "$root/packaged.png"
"$reference" --headless --keys "$keys" --screenshot "$root/built.png"
cmp "$root/packaged.png" "$root/built.png" || fail "the packaged program draws other pixels than $reference"

for size in "${ICON_SIZES[@]}"; do
  grep -q "$size x $size, 8-bit/color RGBA" <<<"$(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/fractales.png")" ||
    fail "the ${size}-pixel icon is not a $size x $size RGBA PNG"
done

appstreamcli validate --no-net "$root/usr/share/metainfo/$APP_ID.metainfo.xml" >&2 || fail "appstreamcli rejects the metainfo"
entry=$root/usr/share/applications/$APP_ID.desktop
desktop_report=$(desktop-file-validate "$entry" 2>&1) &&
  [ -z "$desktop_report" ] || fail "desktop-file-validate: $desktop_report"
cmp -s "$entry" "$(dirname "$reference")/generated/desktop/$APP_ID.desktop" ||
  fail "the packaged desktop entry is not the one the window test checks the window's class against"
grep -qx 'Name=Fractales' "$entry" || fail "the desktop entry's Name is not Fractales"
# English without a terminal: the entry's action starts the program in English.
grep -qx 'Actions=english;' "$entry" || fail "the desktop entry offers no English action"
english=$(sed -n '/^\[Desktop Action english\]$/,/^\[/p' "$entry")
grep -qx 'Name=Fractales (English)' <<<"$english" || fail "the English action is not named Fractales (English)"
grep -qx 'Exec=fractales --lang en' <<<"$english" || fail "the English action does not run fractales --lang en"

# Every language of data/languages/ on the desktop: the entry's words and the
# metainfo's summary in it (English is the untagged default).
for file in "$source_dir"/data/languages/*.txt; do
  code=$(basename "$file" .txt)
  [ "$code" = en ] && continue
  code=${code/-/_} # pt-BR is the locale pt_BR
  grep -q "^Comment\[$code\]=" "$entry" || fail "the desktop entry has no Comment[$code]"
  grep -q "<summary xml:lang=\"$code\">" "$root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo has no summary in $code"
  # ... and each paragraph of the description that the language file has.
  paragraphs=$(grep -c '^ *app[.]about[.][0-9]* *=' "$file")
  described=$(grep -c "<p xml:lang=\"$code\">" "$root/usr/share/metainfo/$APP_ID.metainfo.xml")
  [ "$described" = "$paragraphs" ] ||
    fail "the metainfo's description has $described paragraphs in $code, not the $paragraphs of $(basename "$file")"
  grep -q "^Name\\[$code\\]=" <<<"$english" || fail "the English action has no Name[$code]"
done

page=$root/usr/share/man/man1/fractales.1.gz
man_errors=$(MANWIDTH=200 man --warnings -l "$page" 2>&1 >"$root/page.txt") && [ -z "$man_errors" ] ||
  fail "man -l $page: $man_errors"
grep -q '^NAME' "$root/page.txt" || fail "man -l $page shows no NAME section"
for option in $(help_long_options "$program"); do
  grep -qF -- "$option" "$root/page.txt" || fail "the manual page does not describe $option"
done

# Each path of the documentation that --help, the printed catalogue and the
# manual page name is in the package.
documented=$({ "$program" --help; "$program" catalogue; cat "$root/page.txt"; } |
  grep -oE '/usr/share/doc/fractales/[A-Za-z0-9_./-]*' | sed 's/[.]$//' | sort -u)
[ -n "$documented" ] || fail "neither --help, the catalogue nor the manual page names /usr/share/doc/fractales"
for path in $documented; do
  [ -e "$root$path" ] || fail "$path is named by the program or its manual page but not in the package"
done

# The completion, as bash-completion loads it, completes render's options.
completion=$(bash -c '. /usr/share/bash-completion/bash_completion && . "$1" &&
  COMP_WORDS=(fractales render --fo) COMP_CWORD=2 COMP_LINE="fractales render --fo" COMP_POINT=21 &&
  _fractales && echo "${COMPREPLY[*]}"' bash "$root/usr/share/bash-completion/completions/fractales")
[ "$completion" = --format ] || fail "the completion of 'fractales render --fo' is '$completion', not --format"

# ... and --lang's values: every language file's code.
languages=$(bash -c '. /usr/share/bash-completion/bash_completion && . "$1" &&
  COMP_WORDS=(fractales --lang "") COMP_CWORD=2 COMP_LINE="fractales --lang " COMP_POINT=17 &&
  _fractales && echo "${COMPREPLY[*]}"' bash "$root/usr/share/bash-completion/completions/fractales")
for file in "$source_dir"/data/languages/*.txt; do
  [[ " $languages " == *" $(basename "$file" .txt) "* ]] ||
    fail "the completion of 'fractales --lang ' is '$languages', without $(basename "$file" .txt)"
done

exit "$failed"
