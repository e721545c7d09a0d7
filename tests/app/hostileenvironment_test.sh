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

# An unusable scale factor is dropped with a warning, and paver keeps running
# until timeout ends it (status 124) instead of crashing; a usable one is
# Qt's and says nothing.
for factor in 0 -1 1000 nan abc 2; do
    out=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor timeout 2 "$paver" 2>&1)
    status=$?
    [ $status -eq 124 ] || fail "QT_SCALE_FACTOR=$factor: exit status $status, not 124 (still running)"
    warning="paver: ignoring QT_SCALE_FACTOR='$factor': a screen can use a scale from 0.1 to 16"
    if [ "$factor" = 2 ]; then
        printf '%s\n' "$out" | grep -q '^paver:' && fail "QT_SCALE_FACTOR=2: warned: $out"
    else
        printf '%s\n' "$out" | grep -qxF "$warning" || fail "QT_SCALE_FACTOR=$factor: no warning in: $out"
    fi
done

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
