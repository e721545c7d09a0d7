#!/bin/sh
# paver.exe under Wine on the display of DISPLAY, driven by real input
# (xdotool) and read back from the screen and the X11 clipboard: both
# windows appear; the pavement on the screen is
# the one Save As writes; Copy offers X11 that pavement as image/png;
# Button1 makes another; closing Form1 hides it and closing the trace window
# ends the program. Every wait has a timeout: Wine may make no window.
# Usage: paverwindows_test.sh WINE PAVER_EXE
set -eu
wine="$1"
paver="$2"
scratch="$(mktemp -d)"
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
window() { timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# The pavement's 300 x 300 pixels at the top-left corner of Form1's client
# area, once two captures agree.
pavement_shown() {
    previous=""
    for _ in $(seq 50); do
        import -window "$form1" -crop 300x300+0+0 +repage "$scratch/shown.ppm" 2>/dev/null || true
        current=$(md5sum <"$scratch/shown.ppm")
        [ "$current" = "$previous" ] && cp "$scratch/shown.ppm" "$1" && return 0
        previous=$current
        sleep 0.2
    done
    fail "the screen did not settle"
}
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

timeout 120 "$wine" "$paver" &
program=$!
trace=$(window Trace)
form1=$(window Form1)
[ -n "$trace" ] && [ -n "$form1" ] || fail "the windows did not appear"
pavement_shown "$scratch/first.ppm"

# Save As, to a name typed in the dialog (ASCII: xdotool drops others).
xdotool windowactivate --sync "$form1" key ctrl+s
dialog=$(window "Save As")
[ -n "$dialog" ] || fail "no Save As dialog"
# The name proposed is selected: typing replaces it.
sleep 1
xdotool type --delay 20 "Z:$(echo "$scratch" | tr / '\\')\\saved.png"
xdotool key Return
for _ in $(seq 100); do [ -s "$scratch/saved.png" ] && break; sleep 0.1; done
[ -s "$scratch/saved.png" ] || fail "Save As wrote nothing"
same_pixels "$scratch/saved.png" "$scratch/first.ppm" || fail "the pavement on the screen is not the one saved"

xdotool windowactivate --sync "$form1" key ctrl+c
for _ in $(seq 50); do
    timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png && break
    sleep 0.1
done
timeout 10 xclip -selection clipboard -t image/png -o >"$scratch/copied.png" || fail "Copy offers no image/png"
same_pixels "$scratch/copied.png" "$scratch/saved.png" || fail "the image copied is not the pavement"

xdotool mousemove --window "$form1" 380 428 click 1
# Until the screen shows another pavement, however long a busy machine takes
# to deliver the click.
for _ in $(seq 30); do
    pavement_shown "$scratch/second.ppm"
    same_pixels "$scratch/second.ppm" "$scratch/first.ppm" || break
done
! same_pixels "$scratch/second.ppm" "$scratch/first.ppm" || fail "Button1 made no new pavement"

xdotool windowactivate --sync "$form1" key alt+F4
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Form1$' >/dev/null || break; sleep 0.1; done
! xdotool search --onlyvisible --name '^Form1$' >/dev/null || fail "closing Form1 did not hide it"
kill -0 "$program" 2>/dev/null || fail "closing Form1 ended the program"
xdotool windowactivate --sync "$trace" key alt+F4
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program" 2>/dev/null || fail "closing the trace window did not end the program"
wait "$program" || fail "paver.exe ended with $?"
program=""
echo "ok"
