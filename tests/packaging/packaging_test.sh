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
programs="paver-render"
libraries="zlib1g libisal2 libc6"
files="usr/bin/paver-render"
if $gui; then
    programs="paver $programs"
    libraries="libqt6widgets6 $libraries"
    files="$files usr/bin/paver usr/share/applications/paver.desktop usr/share/icons/hicolor/256x256/apps/paver.png"
fi
for program in $programs; do
    [ -x "$scratch/usr/bin/$program" ] || fail "bin/$program is not installed"
done
$gui || [ ! -e "$scratch/usr/bin/paver" ] || fail "a build without the window program installs bin/paver"

if $gui; then
    desktop="$scratch/usr/share/applications/paver.desktop"
    [ -f "$desktop" ] || fail "the desktop entry is not installed"
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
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
echo "installed tree and $(basename "$package") are complete"
