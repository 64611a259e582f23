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
# page's lesson computes what the command line's does.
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
SOURCES=(libpolyclipping=6.4.2-7)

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

cd "$OUT"
rm -rf "$WORK"
wanted_stamp >"$STAMP"
say "libraries ready in $PREFIX"
