#!/bin/sh
# Writes a program's manual page, gzipped as Debian wants it, from its --help
# and the sections of an include file; help2man dates it by
# SOURCE_DATE_EPOCH. The version is given rather than read from --version,
# whose second line, the build's arithmetic, is no part of a manual.
# Usage: manualpage.sh HELP2MAN PROGRAM VERSION INCLUDE OUTPUT
set -eu
page="$5.roff"
"$1" --no-info --version-string="$3" --include="$4" --output="$page" "$2"
# The default thread count that --help names is the build machine's and
# would tell the reader nothing.
sed 's/, here [0-9][0-9]*)/)/' "$page" | gzip -9n >"$5.tmp"
mv "$5.tmp" "$5"
rm "$page"
