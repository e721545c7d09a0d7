#!/bin/sh
# The Windows installer and the portable zip hold the programs as built, and
# the programs import only DLLs that Windows ships (no MinGW runtime beside
# them). Usage: windowspackage_test.sh MSI ZIP OBJDUMP PROGRAM.exe...
set -eu
msi="$1"
zip="$2"
objdump="$3"
shift 3
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expected=$(for program in "$@"; do basename "$program"; done | sort)
# The File table's file names, as msiinfo exports it (a short name first,
# where the long one is not 8.3).
msiinfo export "$msi" File | tail -n +4 | cut -f 3 | sed 's/.*|//' | sort >"$scratch/msi-files"
[ "$(cat "$scratch/msi-files")" = "$expected" ] || fail "the MSI holds $(cat "$scratch/msi-files"), not $expected"
msiextract --directory "$scratch/msi" "$msi" >/dev/null
python3 -m zipfile -e "$zip" "$scratch/zip"
for program in "$@"; do
    name=$(basename "$program")
    found=$(find "$scratch/msi" -name "$name" -type f)
    [ -n "$found" ] || fail "msiextract gives no $name"
    cmp -s "$found" "$program" || fail "the MSI's $name differs from the one built"
    zipped=$(find "$scratch/zip" -name "$name" -type f)
    cmp -s "$zipped" "$program" || fail "the zip's $name differs from the one built"
done

# The DLLs of every Windows from 10 on.
shipped="advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll
    windowscodecs.dll ws2_32.dll"
for program in "$@"; do
    for dll in $("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
        case " $(echo $shipped) " in *" $dll "*) ;; *) fail "$(basename "$program") imports $dll, which Windows does not ship" ;; esac
    done
done
echo "ok: $expected"
