#!/usr/bin/env bash
# The command line as a user meets it: help, bad flags and lines, a failed expectation naming
# its line, and the same seeded script twice giving the same dump byte for byte.
set -u
bin="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
fail=0
check() {  # check NAME EXPECTED_CODE CMD...
    local name="$1" want="$2"
    shift 2
    "$@" >"$out/$name.out" 2>"$out/$name.err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: exit $got, expected $want"; cat "$out/$name.err"; fail=1
    fi
}
data="$out/data"

check help 0 "$bin" --help
grep -q -- "--script FILE" "$out/help.out" || { echo "FAIL help text"; fail=1; }
check version 0 "$bin" --version
check badflag 2 "$bin" --frobnicate
[ "$(wc -l <"$out/badflag.err")" = 1 ] || { echo "FAIL bad flag: not one line"; fail=1; }
check badfps 2 "$bin" --fps zero
check scenes 0 "$bin" --list-scenes
[ -s "$out/scenes.out" ] || { echo "FAIL --list-scenes printed nothing"; fail=1; }
check badscene 2 "$bin" --headless --scene NoSuchScene

printf 'wait 0.1\nfly 3 4\n' >"$out/bad.script"
check badline 2 "$bin" --headless --data-dir "$data" --script "$out/bad.script"
grep -q "line 2" "$out/badline.err" || { echo "FAIL bad line not named"; fail=1; }

# A timeout that is not a sane number is a bad line, not an expectation failed at once.
printf 'wait 0.1\nexpect-scene Lobby nan\nquit\n' >"$out/badtimeout.script"
check badtimeout 2 "$bin" --headless --data-dir "$data" --script "$out/badtimeout.script"

printf 'wait 0.1\nexpect-scene NoSuchScene 0.2\nquit\n' >"$out/expect.script"
check expectfail 1 "$bin" --headless --data-dir "$data" --script "$out/expect.script"
grep -q "line 2" "$out/expectfail.err" || { echo "FAIL failed expectation not named"; fail=1; }

check scriptdir 2 "$bin" --headless --data-dir "$data" --script "$out"
check emptydata 2 "$bin" --headless --data-dir "" --script "$out/expect.script"

# One program per data folder: a second one says so and leaves, the first one plays on.
# (The first waits on its standard input, which stays open for three seconds.)
(sleep 3; echo quit) | "$bin" --headless --data-dir "$data-lock" --script - >/dev/null 2>&1 &
first=$!
sleep 1
check second 3 "$bin" --headless --data-dir "$data-lock" --script "$out/expect.script"
grep -q "already playing" "$out/second.err" || { echo "FAIL second instance not told"; fail=1; }
wait $first || { echo "FAIL the first instance did not end well"; fail=1; }

# SIGTERM ends a run as a quit does: exit 0 and the profile on disk.
printf 'frames 1000000\n' >"$out/forever.script"
"$bin" --headless --data-dir "$data-term" --script "$out/forever.script" >/dev/null 2>&1 &
pid=$!
sleep 2
kill -TERM $pid
wait $pid
code=$?
[ "$code" = 0 ] || { echo "FAIL SIGTERM: exit $code"; fail=1; }
[ -s "$data-term/Saves/UserInfoWheelix.binary" ] || { echo "FAIL SIGTERM: no profile"; fail=1; }

# A data folder under a folder the user may not enter: reported, and the program plays on.
# (Root enters anything, so this runs as nobody where the test runs as root.)
mkdir -p "$out/closed" && chmod 000 "$out/closed"
printf 'wait 0.5\nexpect-scene Splash\nquit\n' >"$out/splash.script"
if [ "$(id -u)" != 0 ]; then
    check closeddata 0 "$bin" --headless --data-dir "$out/closed/data" --script "$out/splash.script"
elif id nobody >/dev/null 2>&1 && command -v runuser >/dev/null; then
    chmod 755 "$out" "$out/splash.script"
    check closeddata 0 runuser -u nobody -- "$bin" --headless --data-dir "$out/closed/data" \
        --cache-dir "$out/closed/cache" --script "$out/splash.script"
fi
chmod 755 "$out/closed"

# A scripted run of the first screen: waits, taps, a screenshot and a dump; twice the same.
cat >"$out/run.script" <<SCRIPT
wait 1
tap 667 375
wait 0.5
screenshot $out/shot.png
dump $out/dump-RUN.json
quit
SCRIPT
for run in 1 2; do
    sed "s/RUN/$run/" "$out/run.script" >"$out/run$run.script"
    check "run$run" 0 "$bin" --headless --seed 11 --data-dir "$data-$run" --script "$out/run$run.script"
done
cmp -s "$out/dump-1.json" "$out/dump-2.json" || { echo "FAIL dumps differ between seeded runs"; fail=1; }
grep -q '"objects"' "$out/dump-1.json" || { echo "FAIL dump has no objects"; fail=1; }
[ "$(stat -c %s "$out/shot.png" 2>/dev/null || echo 0)" -gt 10000 ] || { echo "FAIL screenshot missing or blank"; fail=1; }

# Standard input: each command answered as it comes.
printf 'frames 2\ndump -\nquit\n' | "$bin" --headless --data-dir "$data" --script - >"$out/stdin.out" 2>/dev/null
[ "$(grep -c '"objects"' "$out/stdin.out")" = 1 ] || { echo "FAIL dump - on stdin"; fail=1; }

[ $fail = 0 ] && echo "all CLI checks passed"
exit $fail
