#!/bin/sh
# paver's command line with no display at all: --help and --version print
# and exit with status 0; any other argument opens the windows as it always
# did, which without a display ends in the one line and status 1.
# Usage: commandline_test.sh PAVER VERSION ARITHMETIC
set -u
paver=$1
version_text="paver $2
extended arithmetic: $3"
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs paver with no display and the arguments given; sets out, err and status.
run() {
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$paver" "$@" 2>"$scratch/err")
    status=$?
    err=$(cat "$scratch/err")
}

# What each command line must give: the help, the version, or the windows.
while read -r expected arguments; do
    # shellcheck disable=SC2086 # the arguments are meant to split into words
    run $arguments
    case $expected in
    help)
        [ $status -eq 0 ] && [ -z "$err" ] &&
            [ "$(printf '%s\n' "$out" | head -n 1)" = "Usage: paver [--help | --version]" ] &&
            printf '%s\n' "$out" | grep -q -- '^ *--version  *show the version and exit$' ||
            fail "$arguments: status $status, not the help: $out$err"
        ;;
    version)
        [ $status -eq 0 ] && [ -z "$err" ] && [ "$out" = "$version_text" ] ||
            fail "$arguments: status $status, not the version: $out$err"
        ;;
    windows)
        [ $status -eq 1 ] && [ -z "$out" ] && printf '%s\n' "$err" | grep -q '^paver: no display' ||
            fail "$arguments: status $status, the windows were not what it tried: $out$err"
        ;;
    esac
done <<'CASES'
help --help
version --version
help --help --version
version --version --help
help --seed --help
windows -h
windows -v
windows --helpx
windows --version=1
windows help
windows -help
CASES

# Before Qt is asked for anything: no warning about its settings.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_SCALE_FACTOR=bogus QT_QPA_PLATFORM=bogus "$paver" --version 2>&1)
[ $? -eq 0 ] && [ "$out" = "$version_text" ] || fail "--version with Qt settings it cannot use: $out"

# A text that cannot be written is an error, not a silent success.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$paver" --help 2>&1 >/dev/full)
status=$?
[ $status -eq 1 ] && [ "$out" = "paver: cannot write to standard output" ] ||
    fail "--help to a full disk: status $status: $out"

[ $failures -eq 0 ]
