#!/usr/bin/env bash
# Cross-builds the libraries of the Windows program, static, from Debian's own
# source packages, into a prefix that later builds reuse:
#
#   tools/windows/build_libraries.sh BUILD_DIR JOBS
#
# The sources come through a private apt configuration inside BUILD_DIR (its
# own source list, lists and cache): the machine's apt configuration is never
# touched. Debian packages zlib for mingw itself (libz-mingw-w64-dev); the
# header-only libraries are the machine's own; GoogleTest is built from
# Debian's googletest sources in /usr/src.
#
# The prefix is BUILD_DIR/libraries, or FRACTALES_WINDOWS_LIBRARIES if set. It
# is built again only when this script, a patch beside it or the toolchain
# file changes.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
JOBS=$2
PREFIX=${FRACTALES_WINDOWS_LIBRARIES:-$OUT/libraries}
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
HOST=x86_64-w64-mingw32

# The versions the Debian 12 mirror serves in its main suite: the newer
# security updates of some are listed by the security suite but not kept on
# every mirror, so each is named exactly.
SOURCES=(libsdl2=2.26.5+dfsg-1 libpng1.6=1.6.39-2+deb12u5 giflib=5.2.1-2.5+deb12u1 pixman=0.42.2-1
  freetype=2.12.1+dfsg-5+deb12u4 cairo=1.16.0-7 libpolyclipping=6.4.2-7)

say() { printf 'windows: %s\n' "$*" >&2; }

STAMP=$PREFIX/.built-from
wanted_stamp() { cat "$HERE/$(basename "$0")" "$HERE"/*.patch "$TOOLCHAIN" | sha256sum | cut -d' ' -f1; }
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
mkdir -p "$PREFIX" "$WORK" "$APT/state/lists/partial" "$APT/cache/archives/partial"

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
  # pixman's Debian changes (a .diff.gz) are not on the mirror, and only its
  # packaging is in them: the upstream tarball is enough.
  apt-get -qq "${APT_OPTIONS[@]}" source --download-only "$source" </dev/null >>"$LOG" 2>&1 ||
    [ "${source%%=*}" = pixman ]
done

# unpack NAME [PATCH...]: Debian's source in NAME/ with Debian's patches
# applied, except the PATCHes named.
unpack() {
  local name=$1 patch
  shift
  if [ "$name" = pixman ]; then
    mkdir "$WORK/$name" && tar -xf "$WORK"/pixman_*.orig.tar.* -C "$WORK/$name" --strip-components=1
    return
  fi
  dpkg-source --no-check --skip-patches -x "$WORK/$name"_*.dsc "$WORK/$name" >>"$LOG" 2>&1
  [ -f "$WORK/$name/debian/patches/series" ] || return 0
  for patch in $(grep -v '^#' "$WORK/$name/debian/patches/series"); do
    case " $* " in *" $patch "*) continue ;; esac
    patch -d "$WORK/$name" -p1 -s <"$WORK/$name/debian/patches/$patch"
  done
}

export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:/usr/$HOST/lib/pkgconfig
export PKG_CONFIG_PATH=
CROSS_CMAKE=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DBUILD_SHARED_LIBS=OFF)
export FRACTALES_WINDOWS_LIBRARIES=$PREFIX

# cmake_library NAME [OPTIONS...]
cmake_library() {
  local name=$1
  shift
  say "building $name"
  cmake -S "$WORK/$name" -B "$WORK/$name-build" "${CROSS_CMAKE[@]}" "$@" >>"$LOG" 2>&1
  cmake --build "$WORK/$name-build" -j "$JOBS" >>"$LOG" 2>&1
  cmake --install "$WORK/$name-build" >>"$LOG" 2>&1
}

unpack libpng1.6
cmake_library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="/usr/$HOST/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$HOST/include"

unpack libsdl2
# Only what the window uses: video, events and the renderers; no sound,
# joysticks, haptics or sensors.
cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_AUDIO=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF

# giflib has only a Unix makefile: its library is a handful of C files.
say "building giflib"
unpack giflib
(
  cd "$WORK/giflib"
  files=(dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c quantize.c)
  for file in "${files[@]}"; do
    "$HOST-gcc-posix" -O2 -c "$file" -o "${file%.c}.o" >>"$LOG" 2>&1
  done
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  "$HOST-ar" rcs "$PREFIX/lib/libgif.a" "${files[@]/%.c/.o}"
  cp gif_lib.h "$PREFIX/include/"
)

# Clipper is one C++ file and its header, installed where Debian puts them.
say "building polyclipping"
unpack libpolyclipping
(
  cd "$WORK/libpolyclipping/cpp"
  "$HOST-g++-posix" -O2 -c clipper.cpp -o clipper.o >>"$LOG" 2>&1
  mkdir -p "$PREFIX/lib" "$PREFIX/include/polyclipping"
  "$HOST-ar" rcs "$PREFIX/lib/libpolyclipping.a" clipper.o
  cp clipper.hpp "$PREFIX/include/polyclipping/"
)

say "building pixman"
unpack pixman
# pixman marks its functions for export from a DLL whenever the compiler can:
# linked statically, they would be exported from fractales.exe.
sed -i "s/^if cc.has_function_attribute('dllexport')\$/if false/" "$WORK/pixman/pixman/meson.build"
grep -q '^if false$' "$WORK/pixman/pixman/meson.build" || { say "pixman's meson.build has changed"; exit 1; }
cat >"$WORK/meson-cross.txt" <<EOF
[binaries]
c = '$HOST-gcc-posix'
ar = '$HOST-ar'
strip = '$HOST-strip'
windres = '$HOST-windres'
pkg-config = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
meson setup "$WORK/pixman-build" "$WORK/pixman" --cross-file "$WORK/meson-cross.txt" --prefix "$PREFIX" \
  --libdir lib --buildtype release --default-library static -Dtests=disabled -Dgtk=disabled \
  -Dlibpng=disabled -Dopenmp=disabled >>"$LOG" 2>&1
ninja -C "$WORK/pixman-build" -j "$JOBS" install >>"$LOG" 2>&1

# FreeType, Debian's as the Linux program has it, for the worksheet's font:
# the same outlines of the same files, so that the SVG sheet's glyphs are the
# same bytes. With mingw's zlib (its own copy would clash with it), and none
# of its other optional libraries, which TrueType outlines do not need.
unpack freetype
cmake_library freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

# cairo with its Windows surfaces and FreeType fonts; no fontconfig or X11.
# Only src/ is built: the tools and tests are not needed.
say "building cairo"
# Debian's own build changes (the Linux symbol list, maintainer mode, the perf
# tools) are left out: they need autotools run again and the symbol list
# clashes with the Windows one.
unpack cairo 01_build_perf_utils.patch 02_am-maintainer-mode.patch 03_export-symbols.patch
# The numbers of the SVG and PDF files are written by snprintf: cairo names
# the C runtime's own (_snprintf, which rounds halves away from zero) on
# Windows, where mingw-w64's (with __USE_MINGW_ANSI_STDIO) rounds exactly as
# glibc does. A font subset's tag in a PDF is a hash of its glyphs, taken
# as 64-bit numbers as on Linux (cairo-subset-tag.patch). And a static cairo
# sets its locks up on the first surface, font face or pattern made, which
# a FreeType face made first would find unset (cairo-ft-mutexes.patch).
sed -i '/^#define snprintf _snprintf$/d; /^#define vsnprintf _vsnprintf$/d' "$WORK/cairo/src/cairo-compiler-private.h"
! grep -q '_snprintf$' "$WORK/cairo/src/cairo-compiler-private.h" || { say "cairo's compiler header has changed"; exit 1; }
patch -d "$WORK/cairo" -p1 -s <"$HERE/cairo-subset-tag.patch"
patch -d "$WORK/cairo" -p1 -s <"$HERE/cairo-ft-mutexes.patch"
(
  cd "$WORK/cairo"
  ./configure --host="$HOST" --prefix="$PREFIX" --enable-static --disable-shared \
    CC="$HOST-gcc-posix" CFLAGS="-O2" CPPFLAGS="-I$PREFIX/include -D__USE_MINGW_ANSI_STDIO=1" LDFLAGS="-L$PREFIX/lib" \
    --enable-win32 --enable-win32-font --enable-png --enable-pdf --enable-svg --enable-ps \
    --enable-ft --disable-fc --disable-xlib --disable-xlib-xrender --disable-xcb --disable-quartz \
    --disable-gobject --disable-trace --disable-interpreter --disable-symbol-lookup --disable-valgrind \
    --disable-full-testing --disable-gtk-doc >>"$LOG" 2>&1
  make -C src -j "$JOBS" >>"$LOG" 2>&1
  make -C src install >>"$LOG" 2>&1
)

# The header-only libraries, arch-independent, with their CMake packages.
say "adding CLI11, nlohmann-json and GoogleTest"
mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
cp -r /usr/include/CLI /usr/include/nlohmann "$PREFIX/include/"
cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
cmake -S /usr/src/googletest -B "$WORK/googletest-build" "${CROSS_CMAKE[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
  >>"$LOG" 2>&1
cmake --build "$WORK/googletest-build" -j "$JOBS" >>"$LOG" 2>&1
cmake --install "$WORK/googletest-build" >>"$LOG" 2>&1

cd "$OUT"
rm -rf "$WORK"
wanted_stamp >"$STAMP"
say "libraries ready in $PREFIX"
