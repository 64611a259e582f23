#!/usr/bin/env bash
# The program as a hostile but fair user meets it: a full disk for standard
# output, little memory, a small stack, umasks and files of other modes, long
# names, signals during a slow write, long and binary arguments. Every case:
# one line and a clear status, and the folder holds afterwards exactly what
# it should.
#
#   faults_test.sh FRACTALES
set -euo pipefail

FRACTALES=$1
WORK=$(mktemp -d)
PROGRAM_PID=
cleanup() {
  [[ -n $PROGRAM_PID ]] && kill -KILL "$PROGRAM_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "-- $*"; }

# A fresh empty folder to run in.
fresh() {
  rm -rf "$WORK/run"
  mkdir "$WORK/run"
}
# The names in the run folder, hidden ones too, on one line.
names() { (cd "$WORK/run" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' '); }
mode_of() { stat -c %a "$WORK/run/$1"; }

# run "SHELL PREFIX" ARGS...: the program in the run folder after the prefix
# (ulimit, umask...), in a child shell; sets STATUS, OUT and ERR.
run() {
  local prefix=$1
  shift
  set +e
  (cd "$WORK/run" && eval "$prefix" && exec "$FRACTALES" "$@" </dev/null >"$WORK/out" 2>"$WORK/err")
  STATUS=$?
  set -e
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

one_line() { [[ $ERR =~ ^fractales:\ [^$'\n']+$ ]]; }

step "standard output that cannot be written: status 1 and one line"
for arguments in "--help" "--version" "render --help" "render --list" "render --figure 2 --orders 3 --out -"; do
  fresh
  set +e
  # shellcheck disable=SC2086  # split on purpose
  ERR=$(cd "$WORK/run" && "$FRACTALES" $arguments 2>&1 >/dev/full </dev/null)
  STATUS=$?
  set -e
  ((STATUS == 1)) || fail "fractales $arguments >/dev/full: status $STATUS"
  one_line || fail "fractales $arguments >/dev/full said: $ERR"
  [[ $ERR == *"standard output"* ]] || fail "fractales $arguments >/dev/full said: $ERR"
  [[ -z $(names) ]] || fail "fractales $arguments left: $(names)"
done

step "little memory: a whole file and status 0, or 'out of memory', status 1 and no file"
out_of_memory_seen=0
# The program maps little until a command needs more (the worksheet loads
# cairo): the limits reach down to where it can barely start.
limits="7000 8000 9000 10000 12000 16000 20000 24000 28000 32000 34400 36000 37600"
# Under AddressSanitizer no such limit lets the program start, and its
# frames are larger: the limits are the plain build's cases.
[[ -n ${FRACTALES_SANITIZED:-} ]] && { limits=; out_of_memory_seen=1; }
# The leak checker stops the world with ptrace, which it cannot do in a
# program that strace already traces: under strace, leaks are not checked.
if [[ -n ${FRACTALES_SANITIZED:-} ]]; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
fi
for limit in $limits; do
  # Below what starting at all takes, the loader fails (127) or the C++
  # run-time aborts before main; where --version cannot run, no command can.
  fresh
  run "ulimit -v $limit" --version
  ((STATUS == 0)) || continue
  for arguments in "--headless --keys 4xxxxx6 --screenshot s.png" "render --figure 4 --orders 1-6 --zoom 25 --out z.png" \
    "render --figure 4 --orders 6 --zoom 25 --out z.svg" "render --figure 2 --animate a.gif" \
    "render --figure 4 --orders 1-6 --lang en --sheet s.svg" "render --figure 4 --sheet s.pdf"; do
    fresh
    # shellcheck disable=SC2086
    run "ulimit -v $limit" $arguments
    ((STATUS == 127)) && continue  # too little even to load the libraries: the program never ran
    case $STATUS in
      0) [[ $(names) == "${arguments##* } " ]] || fail "ulimit -v $limit, $arguments: left '$(names)'" ;;
      1)
        [[ $ERR == "fractales: out of memory" ]] || fail "ulimit -v $limit, $arguments said: $ERR"
        [[ -z $(names) ]] || fail "ulimit -v $limit, $arguments: out of memory, yet left $(names)"
        out_of_memory_seen=1
        ;;
      *) fail "ulimit -v $limit, $arguments: status $STATUS: $ERR" ;;
    esac
  done
done
((out_of_memory_seen)) || fail "no limit ran the program short of memory: the table needs lower limits"

step "a file-size limit: the short write said, status 1, nothing left"
for arguments in "render --sheet t.svg --figure 2" "render --figure 4 --orders 1-6 --zoom 4 --out t.png" \
  "--headless --keys 4xxxxx6 --screenshot t.png"; do
  fresh
  # shellcheck disable=SC2086
  run "ulimit -f 1" $arguments
  ((STATUS == 1)) || fail "ulimit -f 1, $arguments: status $STATUS: $ERR"
  one_line && [[ $ERR == *"cannot write 't."*"': File too large" ]] || fail "ulimit -f 1, $arguments said: $ERR"
  [[ -z $(names) ]] || fail "ulimit -f 1, $arguments: left $(names)"
done

step "a small stack: the same pictures"
"$FRACTALES" --headless --keys 4xxxxx6 --screenshot "$WORK/expected.png"
"$FRACTALES" render --figure 4 --orders 1-6 --out "$WORK/expected-render.png"
"$FRACTALES" render --figure 2 --animate "$WORK/expected.gif"
stacks="300 200 100"
[[ -n ${FRACTALES_SANITIZED:-} ]] && stacks=
for stack in $stacks; do
  fresh
  run "ulimit -s $stack" --headless --keys 4xxxxx6 --screenshot s.png
  ((STATUS == 0)) || fail "ulimit -s $stack, --headless: status $STATUS: $ERR"
  cmp -s "$WORK/run/s.png" "$WORK/expected.png" || fail "ulimit -s $stack, --headless: another picture"
  run "ulimit -s $stack" render --figure 4 --orders 1-6 --out r.png
  ((STATUS == 0)) || fail "ulimit -s $stack, render: status $STATUS: $ERR"
  cmp -s "$WORK/run/r.png" "$WORK/expected-render.png" || fail "ulimit -s $stack, render: another picture"
  run "ulimit -s $stack" render --figure 2 --animate a.gif
  ((STATUS == 0)) || fail "ulimit -s $stack, --animate: status $STATUS: $ERR"
  cmp -s "$WORK/run/a.gif" "$WORK/expected.gif" || fail "ulimit -s $stack, --animate: another animation"
done

step "a small stack for the worksheet: raised when it may be, else one line"
"$FRACTALES" render --figure 2 --sheet "$WORK/expected-sheet.svg"
stacks="80 48 32"
[[ -n ${FRACTALES_SANITIZED:-} ]] && stacks=
for stack in $stacks; do
  for sheet in s.svg s.pdf; do
    # A soft limit alone is raised: the same sheet.
    fresh
    run "ulimit -S -s $stack" render --figure 2 --sheet $sheet
    ((STATUS == 0)) && [[ $(names) == "$sheet " ]] || fail "ulimit -S -s $stack, --sheet $sheet: status $STATUS: $ERR"
    [[ $sheet == s.pdf ]] || cmp -s "$WORK/run/s.svg" "$WORK/expected-sheet.svg" || fail "ulimit -S -s $stack: another sheet"
    # Both limits: one line, nothing left.
    fresh
    run "ulimit -s $stack" render --figure 2 --sheet $sheet
    ((STATUS == 1)) && one_line || fail "ulimit -s $stack, --sheet $sheet: status $STATUS: $ERR"
    [[ $ERR == "fractales: out of memory: the stack is limited to $stack KB"* && -z $(names) ]] ||
      fail "ulimit -s $stack, --sheet $sheet said: $ERR, left $(names)"
  done
done

step "a figure that would draw for days is refused when loaded, by every command"
"$FRACTALES" catalogue >"$WORK/days.txt"
# Figure 1 with 32768 sides and its show of orders 1 to 10: 32768 x (12^10 - 1) / 11 segments.
sed -i 's/^53: 12,-90,90,0,3,-1, 3,5 *$/53: 12,-90,90,0,32767,-1, 9,5/' "$WORK/days.txt"
grep -q '^53: 12,-90,90,0,32767,-1, 9,5$' "$WORK/days.txt" || fail "the test's catalogue: figure 1's header is not where it was"
days="figure 1, stepLimit 9: the step-by-step show (orders 1 to 10) would draw $((32768 * (61917364224 - 1) / 11)) segments"
for arguments in "--headless --catalogue $WORK/days.txt --keys 1xxxxxxxxx" "render --catalogue $WORK/days.txt --list" \
  "catalogue --check $WORK/days.txt" "catalogue --complete $WORK/days.txt" "--catalogue $WORK/days.txt"; do
  fresh
  # shellcheck disable=SC2086
  run "ulimit -t 60" $arguments
  ((STATUS == 1)) && one_line || fail "fractales $arguments: status $STATUS: $ERR"
  [[ $ERR == *"$days"* ]] || fail "fractales $arguments said: $ERR"
done

step "modes: a new file as the umask says, a replaced one keeps its own, never a chmod by name"
# umask, the mode the file had before (- for none), the mode expected
while read -r mask before expected; do
  for out in r.png r.svg; do
    fresh
    if [[ $before != - ]]; then
      echo "someone's file" >"$WORK/run/$out"
      chmod "$before" "$WORK/run/$out"
    fi
    run "umask $mask" render --figure 1 --orders 2 --out "$out"
    ((STATUS == 0)) || fail "umask $mask, a $before file: status $STATUS: $ERR"
    [[ $(mode_of "$out") == "$expected" ]] || fail "umask $mask, a $before file: mode $(mode_of "$out"), not $expected"
    [[ $(names) == "$out " ]] || fail "umask $mask: left $(names)"
  done
done <<'EOF'
022 - 644
077 - 600
002 - 664
022 600 600
000 600 600
022 444 444
077 664 664
EOF
fresh
run "umask 022" --headless --screenshot s.png
[[ $(mode_of s.png) == 644 ]] || fail "a headless screenshot has mode $(mode_of s.png)"
# A link is replaced by the file; what it pointed to is left as it was.
fresh
echo "precious" >"$WORK/run/target"
chmod 600 "$WORK/run/target"
ln -s target "$WORK/run/link.png"
run "umask 022" render --figure 1 --orders 2 --out link.png
((STATUS == 0)) || fail "over a link: status $STATUS: $ERR"
[[ ! -L $WORK/run/link.png && $(mode_of link.png) == 600 && $(mode_of target) == 600 ]] ||
  fail "over a link: link.png $(mode_of link.png), target $(mode_of target)"
[[ $(cat "$WORK/run/target") == precious ]] || fail "over a link: the link's target was written"
fresh
set +e
strace -f -qq -o "$WORK/calls" -e trace=chmod,fchmodat "$FRACTALES" render --figure 1 --orders 2 \
  --out "$WORK/run/r.png" </dev/null 2>/dev/null
set -e
[[ ! -s $WORK/calls ]] || fail "the program changes a mode by name: $(head -1 "$WORK/calls")"

step "long names: up to the file system's 255 bytes"
for length in 200 248 251 255; do
  fresh
  name=$(printf 'a%.0s' $(seq $((length - 4)))).png
  run "" render --figure 2 --orders 1 --out "$name"
  ((STATUS == 0)) || fail "a $length-byte name: status $STATUS: $ERR"
  [[ $(names) == "$name " ]] || fail "a $length-byte name: left $(names)"
  run "" render --figure 2 --orders 1 --out "$name"
  ((STATUS == 0)) || fail "a $length-byte name, again over the first: status $STATUS: $ERR"
done
fresh
run "" render --figure 2 --orders 1 --out "$(printf 'a%.0s' $(seq 252)).png"
((STATUS == 1)) && one_line || fail "a 256-byte name: status $STATUS: $ERR"
[[ -z $(names) ]] || fail "a 256-byte name: left $(names)"

# The folder after a signal during a slow write: the file system's write
# calls held for a long time by strace, the signal sent as the picture's
# first bytes go out.
signal_during_write() {
  local signal=$1 before=$2
  fresh
  [[ $before == existing ]] && echo "someone's file" >"$WORK/run/r.png"
  local listed
  listed=$(names)
  : >"$WORK/calls"
  (cd "$WORK/run" && exec strace -f -qq -o "$WORK/calls" -e trace=write -e inject=write:delay_enter=5000000:when=2+ \
    bash -c 'echo $$ >pid; exec "$0" render --figure 4 --orders 1-6 --out r.png' "$FRACTALES" </dev/null 2>/dev/null) &
  PROGRAM_PID=$!
  local waited=0
  until grep -q 'write([0-9]*, "\\211PNG' "$WORK/calls"; do
    ((waited++ < 1500)) || fail "SIGTERM test: the write never started"
    sleep 0.02
  done
  kill "-$signal" "$(cat "$WORK/run/pid")"
  set +e
  { wait "$PROGRAM_PID"; } 2>/dev/null
  set -e
  PROGRAM_PID=
  rm "$WORK/run/pid"
  [[ $(names) == "$listed" ]] || fail "SIG$signal during a write over an $before file left: $(names)"
  if [[ $before == existing ]]; then
    [[ $(cat "$WORK/run/r.png") == "someone's file" ]] || fail "SIG$signal: the existing file was changed"
  fi
}

step "a signal during a slow write leaves the folder as it was"
# Under the sanitizers the program writes more than its picture, so the held
# write is not the picture's; the plain build's run covers the signals.
if [[ -z ${FRACTALES_SANITIZED:-} ]]; then
  for signal in TERM INT HUP; do
    for before in new existing; do signal_during_write "$signal" "$before"; done
  done
fi

step "arguments: short, printable, named"
# the arguments (a word list for eval), what the line must contain
while IFS='|' read -r arguments expected; do
  fresh
  eval "set -- $arguments"
  run "" "$@"
  ((STATUS == 2)) || fail "fractales $arguments: status $STATUS"
  one_line || fail "fractales $arguments said: $ERR"
  ((${#ERR} <= 160)) || fail "fractales $arguments: a line of ${#ERR} bytes"
  [[ $ERR == *"$expected"* ]] || fail "fractales $arguments said: $ERR (expected: $expected)"
  [[ -z $(names) ]] || fail "fractales $arguments left $(names)"
done <<'EOF'
--scale 0|--scale takes a whole factor from 1 to 25, not '0'
--scale 1797693134862315708145274237317043567980705675258449965989174768031572|--scale takes a whole factor from 1 to 25
--scale ''|--scale takes a whole factor from 1 to 25, not an empty value
--speed ''|--speed takes segments per second
--scale 0x10|--scale takes a whole factor from 1 to 25, not '0x10'
--scale '2 '|--scale takes a whole factor from 1 to 25, not '2 '
--speed 0x10|--speed takes segments per second from 1 to 1000000000 or max, not '0x10'
--speed +10|--speed takes segments per second from 1 to 1000000000 or max, not '+10'
render --figure 0x2 --orders 1 --out a.png|--figure takes a figure from 1 to 6, not '0x2'
render --figure 2 --orders 1 --zoom 1e1 --out a.png|--zoom takes a whole factor from 1 to 25, not '1e1'
render --figure 2 --orders 1 --seconds 0x10 --animate a.gif|--seconds takes a number of seconds such as 12 or 7.5, not '0x10'
render --figure 2 --orders 1 --seconds '12 ' --animate a.gif|--seconds takes a number of seconds such as 12 or 7.5, not '12 '
render --figure '' --orders 1 --out a.png|--figure takes a figure from 1 to 6, not an empty value
render --figure 1 --orders 1 --out a.png --zoom ''|--zoom takes a whole factor from 1 to 25, not an empty value
--headless --scale 2|--scale has no effect with --headless
--headless --speed 100|--speed has no effect with --headless
--headless --fullscreen|--fullscreen has no effect with --headless
--fit round|--fit takes fill or whole, not 'round'
--headless --fit whole|--fit has no effect with --headless
--projector render --list|--projector has no effect with render
--keys 2 render --list|--keys has no effect with render
--keys-file k render --list|--keys-file has no effect with render
--speed 100 render --figure 1 --orders 1 --out a.png|--speed has no effect with render
--screenshot s.png render --list|--screenshot needs --headless
--headless --keys $'\xff'|'\xff'
--headless --keys $'a\x01'|control character
--headless --keys "{$(printf 'z%.0s' $(seq 100000))}"|unknown key token '{zzzzzzzz
--headless --keys-file ''|--keys-file is empty
--headless --keys-file missing.txt|--keys-file cannot open 'missing.txt'
--headless --keys 2 --keys-file k|use --keys or --keys-file, not both
"--bogus$(printf 'q%.0s' $(seq 100000))"|--bogusqqqq
$'--\x1b[31m'|\x1b
EOF

step "paths: named printable and by their end, however long"
long_folder=$(printf 'd%.0s' $(seq 3000))
printf '1,2,x\n' >"$WORK/bad.txt"
# the arguments (a word list for eval), the status, what the line must contain
while IFS='|' read -r arguments expected_status expected; do
  fresh
  eval "set -- $arguments"
  run "" "$@"
  ((STATUS == expected_status)) || fail "fractales $arguments: status $STATUS: $ERR"
  one_line || fail "fractales $arguments said: $ERR"
  ((${#ERR} <= 160)) || fail "fractales $arguments: a line of ${#ERR} bytes"
  [[ $ERR == *"$expected"* ]] || fail "fractales $arguments said: $ERR (expected: $expected)"
  [[ -z $(names) ]] || fail "fractales $arguments left $(names)"
done <<'EOF'
render --figure 2 --orders 1 --out "$long_folder/a.png"|1|cannot write '.../a.png': File name too long
render --figure 2 --orders 1 --out "no/$long_folder/a"$'\e'"[31m.png"|1|cannot write '.../a\x1b[31m.png':
render --figure 2 --sheet "no/$long_folder/sheet.pdf"|1|cannot write '.../sheet.pdf':
render --figure 2 --animate "no/$long_folder/grow.gif"|1|cannot write '.../grow.gif':
--headless --screenshot "no/$long_folder/s.png"|1|cannot write '.../s.png':
--catalogue "no/$long_folder/mine.txt" --headless|1|cannot read the catalogue '.../mine.txt':
catalogue --check $'\e[31mx'|1|cannot read the catalogue '\x1b[31mx': No such file or directory
catalogue --check "no/$long_folder/mine.txt"|1|cannot read the catalogue '.../mine.txt':
--headless --keys-file "no/$long_folder/keys.txt"|2|--keys-file cannot open '.../keys.txt':
--headless --screenshot "$long_folder/s.txt"|2|--screenshot needs a file name ending in .png, not '.../s.txt'
render --figure 2 --orders 1 --out "$long_folder/a.jpg"|2|.png or .svg (or -), not '.../a.jpg'
render --figure 2 --orders 1 --format svg --out "$long_folder/a.png"|2|does not match the file name '.../a.png'
render --figure 2 --sheet "$long_folder/sheet.txt"|2|--sheet needs a file name ending in .pdf or .svg, not '.../sheet.txt'
render --figure 2 --animate "$long_folder/grow.png"|2|--animate needs a file name ending in .gif, not '.../grow.png'
render --figure 2 --sheet s.pdf --paper "$long_folder"|2|--paper takes a4 or letter, not 'dddd
render --table --format "$long_folder"|2|--format takes text, csv or json with --table, not 'dddd
--lang $'\e[31m'|2|, not '\x1b[31m'
EOF
# A catalogue's stop names its file the same way: a file 3000 bytes deep,
# in folders of 200.
deep=$WORK
for _ in $(seq 15); do deep+=/$(printf 'd%.0s' $(seq 200)); done
mkdir -p "$deep"
cp "$WORK/bad.txt" "$deep/bad"$'\e'".txt"
fresh
run "" --headless --catalogue "$deep/bad"$'\e'".txt"
((STATUS == 1)) && one_line && ((${#ERR} <= 160)) || fail "a catalogue stop in a long folder: status $STATUS: $ERR"
[[ $ERR == "fractales: Syntax error in .../bad\x1b.txt, line 1, item 3" ]] || fail "a catalogue stop said: $ERR"
rm -rf "$WORK/$(printf 'd%.0s' $(seq 200))"

step "--keys-file: the same grammar, longer scripts, standard input"
"$FRACTALES" --headless --keys '2xxxxxx{after:300}4' --screenshot "$WORK/expected.png"
fresh
# The gallery ignores keys other than 1-6 and F: 400 KB of them first, more
# than one argument can carry.
{ head -c 400000 /dev/zero | tr '\0' 'z'; printf '2xxxxxx{after:300}4'; } >"$WORK/keys.txt"
run "" --headless --keys-file "$WORK/keys.txt" --screenshot s.png
((STATUS == 0)) || fail "--keys-file: status $STATUS: $ERR"
cmp -s "$WORK/run/s.png" "$WORK/expected.png" || fail "--keys-file: not the screen of the same keys"
fresh
set +e
(cd "$WORK/run" && "$FRACTALES" --headless --keys-file - --screenshot s.png <"$WORK/keys.txt")
STATUS=$?
set -e
((STATUS == 0)) || fail "--keys-file -: status $STATUS"
cmp -s "$WORK/run/s.png" "$WORK/expected.png" || fail "--keys-file -: not the screen of the same keys"
fresh
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' 'z' >"$WORK/long.txt"
run "" --headless --keys-file "$WORK/long.txt" --screenshot s.png
((STATUS == 2)) && one_line || fail "a script of 1 MiB + 1 byte: status $STATUS: $ERR"
[[ $ERR == *"too long"* && -z $(names) ]] || fail "a script of 1 MiB + 1 byte: $ERR, left $(names)"
printf '2{nokey}' >"$WORK/bad.txt"
run "" --headless --keys-file "$WORK/bad.txt" --screenshot s.png
((STATUS == 2)) && one_line && [[ $ERR == *"{nokey}"* ]] || fail "a bad token in a keys file: $STATUS: $ERR"

echo "faults: all passed"
