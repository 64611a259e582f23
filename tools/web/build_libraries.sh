#!/usr/bin/env bash
# Builds the libraries of the web page, static wasm objects made with
# emscripten, from Debian's own source packages, into a prefix that later
# builds reuse:
#
#   tools/web/build_libraries.sh BUILD_DIR JOBS
#
# The sources come through a private apt configuration inside BUILD_DIR (its
# own source list, lists and cache): the machine's apt configuration is never
# touched. They are the versions the native program links with, so that the
# page's PNG and GIF files are the same bytes as the command line's.
#
# The prefix is BUILD_DIR/libraries, or FRACTALES_WEB_LIBRARIES if set. It is
# built again only when this script changes.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
JOBS=$2
PREFIX=${FRACTALES_WEB_LIBRARIES:-$OUT/libraries}

# The versions the Debian 12 mirror serves in its main suite, each named
# exactly (the security suite's newer ones are not kept on every mirror).
SOURCES=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 giflib=5.2.1-2.5+deb12u1)

say() { printf 'web: %s\n' "$*" >&2; }

STAMP=$PREFIX/.built-from
wanted_stamp() { cat "$HERE/$(basename "$0")" | sha256sum | cut -d' ' -f1; }
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$(wanted_stamp)" ]; then
  exit 0
fi

WORK=$OUT/library-sources
APT=$OUT/apt
LOG=$OUT/libraries.log
rm -rf "$PREFIX" "$WORK"
# The builds' own chatter goes to the log, shown if one fails.
: >"$LOG"
trap 'status=$?; [ $status -eq 0 ] || { tail -n 40 "$LOG" >&2; say "failed: the whole log is $LOG"; }' EXIT
mkdir -p "$PREFIX/lib" "$PREFIX/include" "$WORK" "$APT/state/lists/partial" "$APT/cache/archives/partial"

# The mirror this machine already uses for Debian's main suite.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=$(apt-cache policy 2>/dev/null | awk -v suite="$codename/main" '$3 == suite { print $2; exit }')
mirror=${mirror:-http://deb.debian.org/debian}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] $mirror $codename main" >"$APT/sources.list"
APT_OPTIONS=(-o "Dir::Etc::sourcelist=$APT/sources.list" -o Dir::Etc::sourceparts=- -o "Dir::State=$APT/state"
  -o Dir::State::status=/var/lib/dpkg/status -o "Dir::Cache=$APT/cache" -o APT::Sandbox::User=root)

say "fetching Debian's sources of ${SOURCES[*]} from $mirror"
apt-get -qq "${APT_OPTIONS[@]}" update </dev/null >>"$LOG" 2>&1
cd "$WORK"
for source in "${SOURCES[@]}"; do
  apt-get -qq "${APT_OPTIONS[@]}" source --download-only "$source" </dev/null >>"$LOG" 2>&1
done

# unpack NAME: Debian's source in NAME/ with Debian's patches applied.
unpack() {
  local name=$1 patch
  dpkg-source --no-check --skip-patches -x "$WORK/$name"_*.dsc "$WORK/$name" >>"$LOG" 2>&1
  [ -f "$WORK/$name/debian/patches/series" ] || return 0
  for patch in $(grep -v '^#' "$WORK/$name/debian/patches/series"); do
    patch -d "$WORK/$name" -p1 -s <"$WORK/$name/debian/patches/$patch"
  done
}

# library NAME DIR FILE... : the C files of DIR compiled into libNAME.a.
library() {
  local name=$1 dir=$2 file
  shift 2
  say "building $name"
  (
    cd "$dir"
    for file in "$@"; do
      emcc -O2 -I"$PREFIX/include" -c "$file" -o "${file%.c}.o" >>"$LOG" 2>&1
    done
    emar rcs "$PREFIX/lib/lib$name.a" "${@/%.c/.o}"
  )
}

# Each is a handful of C files with no configuration to work out: they are
# compiled as they are, rather than through builds that look for a system.
unpack zlib
# zlib without its gz* files: the page compresses in memory only.
library z "$WORK/zlib" adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c \
  uncompr.c zutil.c
cp "$WORK/zlib/zlib.h" "$WORK/zlib/zconf.h" "$PREFIX/include/"

unpack libpng1.6
# libpng's own default configuration, as its plain makefiles use it.
cp "$WORK/libpng1.6/scripts/pnglibconf.h.prebuilt" "$WORK/libpng1.6/pnglibconf.h"
library png "$WORK/libpng1.6" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
  pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
cp "$WORK/libpng1.6/png.h" "$WORK/libpng1.6/pngconf.h" "$WORK/libpng1.6/pnglibconf.h" "$PREFIX/include/"

unpack giflib
library gif "$WORK/giflib" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c \
  quantize.c
cp "$WORK/giflib/gif_lib.h" "$PREFIX/include/"

cd "$OUT"
rm -rf "$WORK"
wanted_stamp >"$STAMP"
say "libraries ready in $PREFIX"
