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

# No display to be had: one plain line and exit status 1, not an abort nor
# Qt's messages of the failure, which QT_DEBUG_PLUGINS shows before it.
# Display :4711 is one that no X server of this machine serves.
for setting in "DISPLAY=:4711" "QT_QPA_PLATFORM=bogus" "WAYLAND_DISPLAY=paver-test-nowhere"; do
    line="^paver: no display could be opened (.*${setting#*=}.*)\. Start it from a desktop session"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$setting" "$paver" 2>&1)
    status=$?
    [ $status -eq 1 ] || fail "$setting: exit status $status, not 1"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && printf '%s\n' "$out" | grep -q "$line" ||
        fail "$setting: not one plain line: $out"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$setting" QT_DEBUG_PLUGINS=1 "$paver" 2>&1)
    status=$?
    [ $status -eq 1 ] || fail "$setting with QT_DEBUG_PLUGINS: exit status $status, not 1"
    printf '%s\n' "$out" | grep -q '^qt\.qpa\.plugin: Could not' ||
        fail "$setting with QT_DEBUG_PLUGINS: none of Qt's messages in: $out"
    printf '%s\n' "$out" | tail -n 1 | grep -q "$line" || fail "$setting with QT_DEBUG_PLUGINS: not the plain line last: $out"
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

# Runs paver with the settings given until both its windows are painted or it
# ends, its standard error in $log; sets verdict (painted, unpainted, ended),
# status and seconds.
run_until_painted() {
    # Emptied here rather than by paver's redirection, which may come after
    # the first look at it and leave the last case's log to be read.
    : >"$log"
    env "$@" QT_LOGGING_RULES=qt.widgets.painting=true "$paver" 2>>"$log" &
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
}

for factor in 0 -1 1000 nan abc 2; do
    run_until_painted QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor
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

# A platform that starts after one that does not: Qt's message of the one
# that failed, held back while the platform started, still shows.
run_until_painted "QT_QPA_PLATFORM=bogus;offscreen"
[ $verdict = painted ] || fail "QT_QPA_PLATFORM='bogus;offscreen': $verdict, $(ending $status)"
grep -q '^qt\.qpa\.plugin: Could not find the Qt platform plugin "bogus"' "$log" ||
    fail "QT_QPA_PLATFORM='bogus;offscreen': Qt's message is lost: $(grep -v '^qt\.widgets\.painting:' "$log")"

# A start without XDG_RUNTIME_DIR (a root shell, su, a container) says
# nothing of it: Qt makes a folder of its own, and nothing has failed. The
# offscreen platform's own notices aside, paver says nothing at all.
run_until_painted -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen
[ $verdict = painted ] || fail "without XDG_RUNTIME_DIR: $verdict, $(ending $status)"
said=$(grep -v -e '^qt\.widgets\.painting:' -e '^This plugin does not support' "$log") &&
    fail "without XDG_RUNTIME_DIR: said: $said"

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
