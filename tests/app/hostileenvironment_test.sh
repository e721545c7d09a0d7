#!/bin/sh
# paver where Qt cannot start its platform, and with scale factors that
# would crash its painting. Usage: hostileenvironment_test.sh PAVER
set -u
paver=$1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# No display to be had: a plain message and exit status 1, not an abort.
# Display :4711 is one that no X server of this machine serves.
for setting in "DISPLAY=:4711" "QT_QPA_PLATFORM=bogus" "WAYLAND_DISPLAY=paver-test-nowhere"; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$setting" "$paver" 2>&1)
    status=$?
    [ $status -eq 1 ] || fail "$setting: exit status $status, not 1"
    printf '%s\n' "$out" | grep -q "^paver: no display could be opened (.*${setting#*=}.*)\. Start it from a desktop session" ||
        fail "$setting: no plain message in: $out"
done

# An unusable scale factor is dropped with a warning, and paver paints both
# its windows instead of crashing in the painting; a usable one is Qt's and
# says nothing. Qt's painting log tells when both windows are painted; then
# the test kills paver itself (SIGKILL, which no handler or inherited
# disposition can hold off), so that its kill, not a crash or an error, is
# what must have ended it. How fast paver starts decides nothing: the wait has
# a bound only so that a hang cannot hold the test forever.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/stderr

painted() {
    grep -q 'Flushing .*name="Trace_Form")' "$log" && grep -q 'Flushing .*name="Form1")' "$log"
}

ending() {
    if [ "$1" -gt 128 ]; then echo "signal $(kill -l "$1")"; else echo "exit status $1"; fi
}

for factor in 0 -1 1000 nan abc 2; do
    # Emptied here rather than by paver's redirection, which may come after
    # the first look at it and leave the last case's log to be read.
    : >"$log"
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor QT_LOGGING_RULES=qt.widgets.painting=true "$paver" 2>>"$log" &
    pid=$!
    seconds=0
    while ! painted && kill -0 $pid 2>/dev/null && [ $seconds -lt 120 ]; do
        sleep 1
        seconds=$((seconds + 1))
    done
    if painted; then
        verdict=painted
    elif kill -0 $pid 2>/dev/null; then
        verdict=unpainted
    else
        verdict=ended
    fi
    [ $verdict = ended ] || kill -KILL $pid 2>/dev/null
    # Without the shell's own "Killed": the test says how paver ended.
    wait $pid 2>/dev/null
    status=$?
    case $verdict in
    painted) [ $status -eq $((128 + 9)) ] || fail "QT_SCALE_FACTOR=$factor: ended by $(ending $status), not by the test's kill" ;;
    unpainted) fail "QT_SCALE_FACTOR=$factor: its windows were still not painted after $seconds s" ;;
    ended) fail "QT_SCALE_FACTOR=$factor: ended by $(ending $status) before both its windows were painted" ;;
    esac
    warning="paver: ignoring QT_SCALE_FACTOR='$factor': a screen can use a scale from 0.1 to 16"
    if [ "$factor" = 2 ]; then
        warned=$(grep '^paver:' "$log") && fail "QT_SCALE_FACTOR=2: warned: $warned"
    else
        grep -qxF "$warning" "$log" || fail "QT_SCALE_FACTOR=$factor: no warning in: $(grep -v '^qt\.widgets\.painting:' "$log")"
    fi
done

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
