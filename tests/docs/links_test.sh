#!/bin/sh
# Every relative link of the README and the pages in docs/ names a file that
# is there, so that a page or a picture moved breaks no link.
# Usage: links_test.sh SOURCE_DIR
set -eu
source_dir=$1
broken=""
for page in "$source_dir"/README.md "$source_dir"/docs/*.md; do
    folder=$(dirname "$page")
    # The targets of links and pictures, ](target) or ](target#part), one a line.
    targets=$(grep -o '\](\([^)#]*\)' "$page" | sed 's/^](//') || true
    for target in $targets; do
        case "$target" in
            *://*) continue ;;
        esac
        [ -e "$folder/$target" ] || broken="$broken
${page#"$source_dir"/}: $target"
    done
done
if [ -n "$broken" ]; then
    echo "links to no file:$broken" >&2
    exit 1
fi
echo "every link names a file"
