#!/bin/sh
# Installs the build into a scratch prefix and builds the Debian package,
# checking what each holds. Usage: packaging_test.sh BUILD_DIR GUI
# where GUI is ON when the build has the window program.
set -eu
build_dir="$1"
case "$2" in ON | on | TRUE | true | 1 | YES | yes) gui=true ;; *) gui=false ;; esac
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build_dir" --prefix "$scratch/usr" >/dev/null
# The name that desktops and software centres know the window program by.
app_id=io.github.paver.Paver
programs="paver-render"
# libdeflate makes every mode's PNG, so that ISA-L, linked only as a
# fallback for builds without it, is not a dependency.
libraries="zlib1g libdeflate0 libc6"
files="usr/share/doc/paver/changelog.gz usr/share/doc/paver/copyright"
if $gui; then
    programs="paver $programs"
    libraries="libqt6widgets6 $libraries"
    files="$files usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml
        usr/share/icons/hicolor/256x256/apps/paver.png"
fi
for program in $programs; do
    [ -x "$scratch/usr/bin/$program" ] || fail "bin/$program is not installed"
    files="$files usr/bin/$program usr/share/man/man1/$program.1.gz"
done
$gui || [ ! -e "$scratch/usr/bin/paver" ] || fail "a build without the window program installs bin/paver"

# Each manual page is its program's --help: every option the help names is
# in it, and no figure of the build machine; with the sections --help lacks.
# Lintian checks that man reads it without a warning.
for program in $programs; do
    page="$scratch/usr/share/man/man1/$program.1.gz"
    [ -f "$page" ] || fail "no manual page for $program"
    roff="$(zcat "$page" | sed 's/\\-/-/g')"
    for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/usr/bin/$program" --help | grep -o -- '--[a-z-]*' | sort -u); do
        printf '%s\n' "$roff" | grep -q -- "$option" || fail "the manual page of $program lacks $option"
    done
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
        printf '%s\n' "$roff" | grep -q "^\.SH \"*$section\"*\$" || fail "the manual page of $program has no $section"
    done
    ! printf '%s\n' "$roff" | grep -q 'here [0-9]' || fail "the manual page of $program names the build machine's cores"
done

if $gui; then
    desktop="$scratch/usr/share/applications/$app_id.desktop"
    [ -f "$desktop" ] || fail "the desktop entry is not installed"
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
    metainfo="$scratch/usr/share/metainfo/$app_id.metainfo.xml"
    [ -f "$metainfo" ] || fail "the metainfo is not installed"
    # The installed tree, so that the desktop entry it names is looked for
    # too; not even a remark, which appstreamcli lets pass (lines I:).
    report="$(appstreamcli validate-tree --no-net "$scratch/usr" 2>&1)" &&
        ! printf '%s\n' "$report" | grep -q '^ *[EWI]:' || fail "the metainfo is not valid: $report"
    for size in 16 32 48 64 128 256; do
        icon="$scratch/usr/share/icons/hicolor/${size}x${size}/apps/paver.png"
        [ -f "$icon" ] || fail "no ${size}x${size} icon"
        # A PNG's width and height are the big-endian words at bytes 16 and 20.
        dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
        side="0 0 $((size / 256)) $((size % 256))"
        [ "$dims" = "$side $side" ] || fail "the ${size}x${size} icon measures $dims"
    done
fi

(cd "$scratch" && cpack --config "$(realpath "$build_dir")/CPackConfig.cmake" -G DEB >/dev/null) ||
    fail "cpack could not make the package"
package="$(ls "$scratch"/paver_*.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
for library in $libraries; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
done
$gui || ! echo "$depends" | grep -q libqt6 || fail "a build without the window program depends on Qt: $depends"
contents="$(dpkg-deb -c "$package")"
for file in $files; do
    echo "$contents" | grep -q "\./$file\$" || fail "the package does not hold $file"
done

# Lintian, as a distribution runs it: no error, and no warning but those
# that docs/packaging.md names and explains.
expected_warnings=""
status=0
lintian --tag-display-limit 0 "$package" >"$scratch/lintian" 2>&1 || status=$?
warnings="$(awk '/^[EW]: / { print $1, $3 }' "$scratch/lintian" | sort -u)"
[ $status -eq 0 ] && [ "$warnings" = "$expected_warnings" ] ||
    fail "lintian (status $status) reports, where docs/packaging.md names '$expected_warnings':
$(cat "$scratch/lintian")"
echo "installed tree and $(basename "$package") are complete"
