#!/bin/sh
# Qt stays behind the forms interface: of the program's sources, only the Qt
# widget set's folder includes a Qt header (the window suites that drive Qt
# are tests, and are left out).
# Usage: qtconfined_test.sh SOURCE_DIR
set -u
cd "$1" || exit 1
found=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/[^>"]*)[>"]' \
    --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.cc' \
    --exclude-dir=tests --exclude-dir='build*' --exclude-dir=.git . |
    grep -v '^\./platform/qt/')
if [ -n "$found" ]; then
    echo "FAIL: Qt headers included outside platform/qt:"
    echo "$found"
    exit 1
fi
# The pattern finds what it looks for.
printf '#include <QWidget>\n' | grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/[^>"]*)[>"]' ||
    { echo "FAIL: the pattern misses a Qt include"; exit 1; }
echo "no Qt header outside platform/qt"
