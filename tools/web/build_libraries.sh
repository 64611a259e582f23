#!/usr/bin/env bash
# Builds the libraries of the web page, static wasm objects made with
# emscripten, from Debian's own source packages, into a prefix that later
# builds reuse:
#
#   tools/web/build_libraries.sh BUILD_DIR JOBS
#
# The sources are fetched and unpacked by tools/debian_sources.sh. They are the
# versions the native program links with, so that the page's PNG and GIF files
# are the same bytes as the command line's.
#
# The prefix is BUILD_DIR/libraries, or FRACTALES_WEB_LIBRARIES if set. It is
# built again only when this script or tools/debian_sources.sh changes.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
JOBS=$2
PREFIX=${FRACTALES_WEB_LIBRARIES:-$OUT/libraries}

# The versions the Debian 12 mirror serves in its main suite, each named
# exactly (the security suite's newer ones are not kept on every mirror).
SOURCES=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 giflib=5.2.1-2.5+deb12u1 libpolyclipping=6.4.2-7)

say() { printf 'web: %s\n' "$*" >&2; }

# shellcheck source=tools/debian_sources.sh
. "$HERE/../debian_sources.sh"
BUILT_FROM=("$HERE/$(basename "$0")")
if built_from "${BUILT_FROM[@]}"; then
  exit 0
fi

begin_build
mkdir -p "$PREFIX/lib" "$PREFIX/include"
fetch_sources "${SOURCES[@]}"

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

# Clipper is one C++ file and its header, installed where Debian puts them.
say "building polyclipping"
unpack libpolyclipping
(
  cd "$WORK/libpolyclipping/cpp"
  em++ -O2 -c clipper.cpp -o clipper.o >>"$LOG" 2>&1
  emar rcs "$PREFIX/lib/libpolyclipping.a" clipper.o
  mkdir -p "$PREFIX/include/polyclipping"
  cp clipper.hpp "$PREFIX/include/polyclipping/"
)

end_build "${BUILT_FROM[@]}"
say "libraries ready in $PREFIX"
