#!/bin/sh
# Every test's name reads at a glance and names one test: at most 120
# characters, so that a line of ctest's fits a terminal; no bytes of a
# parameter, which GoogleTest prints for a case it has no name for
# ("72-byte object <7C-B7 ...>", a heap address among them, so a name of
# that build alone); and no two the same.
# Usage: testnames_test.sh CTEST BUILD_DIR
set -eu
ctest=$1
build_dir=$2
names=$("$ctest" --test-dir "$build_dir" -N | sed -n 's/^ *Test *#[0-9]*: //p')
bad=$(printf '%s\n' "$names" | LC_ALL=C awk 'length($0) > 120 || /[0-9]+-byte object </')
twice=$(printf '%s\n' "$names" | LC_ALL=C sort | uniq -d)
if [ -n "$bad" ]; then
    echo "test names over 120 characters or with a parameter's bytes:"
    printf '%s\n' "$bad"
fi
if [ -n "$twice" ]; then
    echo "test names given twice:"
    printf '%s\n' "$twice"
fi
[ -z "$bad" ] && [ -z "$twice" ]
