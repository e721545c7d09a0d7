#!/bin/sh
# Installs the build into a scratch prefix and builds the Debian package,
# checking what each holds. Usage: packaging_test.sh BUILD_DIR
set -eu
build_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build_dir" --prefix "$scratch/usr" >/dev/null
for program in paver paver-render; do
    [ -x "$scratch/usr/bin/$program" ] || fail "bin/$program is not installed"
done
desktop="$scratch/usr/share/applications/paver.desktop"
[ -f "$desktop" ] || fail "the desktop entry is not installed"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
for size in 16 32 48 64 128 256; do
    icon="$scratch/usr/share/icons/hicolor/${size}x${size}/apps/paver.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
    [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "the ${size}x${size} icon measures $dims"
done

(cd "$scratch" && cpack --config "$(realpath "$build_dir")/CPackConfig.cmake" -G DEB >/dev/null) ||
    fail "cpack could not make the package"
package="$(ls "$scratch"/paver_*.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
for library in libqt6widgets6 libc6; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
done
dpkg-deb -c "$package" | grep -q "./usr/bin/paver$" || fail "the package does not hold usr/bin/paver"
echo "installed tree and $(basename "$package") are complete"
