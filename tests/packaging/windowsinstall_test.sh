#!/bin/sh
# The Windows installer under Wine: installs quietly under Program Files
# with an entry among the installed programs, its paver-render runs, and
# uninstalling leaves neither the folder nor the entry.
# Usage: windowsinstall_test.sh MSI WINE (in the Wine prefix of WINEPREFIX)
set -eu
msi="$1"
wine="$2"
fail() { echo "FAIL: $*"; exit 1; }
folder="$WINEPREFIX/drive_c/Program Files/Paver"
listed() {
    timeout 60 "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
        grep -q 'DisplayName.*Paver$'
}
package=$(timeout 60 "$wine" winepath -w "$msi" | tr -d '\r')

timeout 120 "$wine" msiexec /i "$package" /qn || fail "msiexec /i failed"
[ -f "$folder/paver-render.exe" ] || fail "no paver-render.exe under Program Files"
listed || fail "the installed programs do not list Paver"
version=$(timeout 60 "$wine" 'C:\Program Files\Paver\paver-render.exe' --version | tr -d '\r' | head -n 1)
case "$version" in "paver-render "*) ;; *) fail "the installed paver-render says '$version'" ;; esac

timeout 120 "$wine" msiexec /x "$package" /qn || fail "msiexec /x failed"
[ ! -e "$folder" ] || fail "uninstalling leaves $(ls "$folder")"
! listed || fail "the installed programs still list Paver"
echo "ok: $version"
