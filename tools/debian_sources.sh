# Debian's own source packages, for the scripts that build the libraries of
# the web page (tools/web/build_libraries.sh) and of the Windows program
# (tools/windows/build_libraries.sh), which source this file after setting
# OUT (their build folder), PREFIX (the libraries' prefix) and say:
#
#   built_from FILE...      whether PREFIX was built from these files as they
#                           are now (and this one): nothing to do then
#   begin_build             PREFIX and the sources' folder WORK emptied, the
#                           build's chatter to LOG, shown if the build fails
#   fetch_sources SOURCE... each NAME=VERSION's source into WORK
#   unpack NAME [PATCH...]  NAME's source in WORK/NAME with Debian's patches
#                           applied, but the PATCHes named
#   end_build FILE...       WORK removed, PREFIX stamped as built from FILEs
#
# The sources come through a private apt configuration inside OUT (its own
# source list, lists and cache): the machine's apt configuration is never
# touched. A package named in UPSTREAM_ONLY may have no Debian changes on the
# mirror: its upstream tarball is used as it is.

STAMP=$PREFIX/.built-from
WORK=$OUT/library-sources
APT=$OUT/apt
LOG=$OUT/libraries.log
UPSTREAM_ONLY=()

stamp_of() { cat "$@" "${BASH_SOURCE[0]}" | sha256sum | cut -d' ' -f1; }

built_from() { [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$(stamp_of "$@")" ]; }

begin_build() {
  rm -rf "$PREFIX" "$WORK"
  : >"$LOG"
  trap 'status=$?; [ $status -eq 0 ] || { tail -n 40 "$LOG" >&2; say "failed: the whole log is $LOG"; }' EXIT
  mkdir -p "$PREFIX" "$WORK" "$APT/state/lists/partial" "$APT/cache/archives/partial"
}

upstream_only() { case " ${UPSTREAM_ONLY[*]} " in *" $1 "*) return 0 ;; esac; return 1; }

fetch_sources() {
  # The mirror this machine already uses for Debian's main suite.
  local codename mirror keyring source
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mirror=$(apt-cache policy 2>/dev/null | awk -v suite="$codename/main" '$3 == suite && !found { print $2; found = 1 }')
  mirror=${mirror:-http://deb.debian.org/debian}
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  echo "deb-src [signed-by=$keyring] $mirror $codename main" >"$APT/sources.list"
  local options=(-o "Dir::Etc::sourcelist=$APT/sources.list" -o Dir::Etc::sourceparts=- -o "Dir::State=$APT/state"
    -o Dir::State::status=/var/lib/dpkg/status -o "Dir::Cache=$APT/cache" -o APT::Sandbox::User=root)
  say "fetching Debian's sources of $* from $mirror"
  apt-get -qq "${options[@]}" update </dev/null >>"$LOG" 2>&1
  for source in "$@"; do
    (cd "$WORK" && apt-get -qq "${options[@]}" source --download-only "$source" </dev/null >>"$LOG" 2>&1) ||
      upstream_only "${source%%=*}"
  done
}

unpack() {
  local name=$1 patch
  shift
  if upstream_only "$name"; then
    mkdir "$WORK/$name" && tar -xf "$WORK/$name"_*.orig.tar.* -C "$WORK/$name" --strip-components=1
    return
  fi
  dpkg-source --no-check --skip-patches -x "$WORK/$name"_*.dsc "$WORK/$name" >>"$LOG" 2>&1
  [ -f "$WORK/$name/debian/patches/series" ] || return 0
  for patch in $(grep -v '^#' "$WORK/$name/debian/patches/series"); do
    case " $* " in *" $patch "*) continue ;; esac
    patch -d "$WORK/$name" -p1 -s <"$WORK/$name/debian/patches/$patch"
  done
}

end_build() {
  cd "$OUT"
  rm -rf "$WORK"
  stamp_of "$@" >"$STAMP"
}
