#!/bin/sh
# paver-render's .glb as Godot 3.2's editor imports it (Debian's godot3),
# under an Xvfb display of the test's own: a plane of the pavement's real
# size, its base colour RGB (Godot reads a grey PNG as linear), the ORM
# texture's red as occlusion, green as roughness and blue as metallic, each
# factor as glTF defines it, and the normal map. The editor may crash or
# hang once it has imported, a fault of its own: it is bounded by a timeout
# and what it imported is read by a second, short run.
# Usage: godot_import_test.sh GODOT3 XVFB PAVER_RENDER CHECK_GD
# Exits 77, which the test takes as skipped, where godot3 or Xvfb is missing.
set -eu
godot=$1 xvfb=$2 paver_render=$3 check=$4
for program in "$godot" "$xvfb"; do
    command -v "$program" >/dev/null 2>&1 || { echo "$program not found (Debian: godot3, xvfb)"; exit 77; }
done
folder=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
project="$folder/project"
mkdir "$project"
printf 'config_version=4\n\n[application]\n\nconfig/name="paver-import"\n' >"$project/project.godot"
cp "$check" "$project/check.gd"
# 2 x 3 tiles of 32 pixels, 0.5 m each: a plane 1 m wide and 1.5 m deep.
"$paver_render" --seed 7 --tiles 2x3 --tile-size 32 --tile-metres 0.5 --relief 3 --material "$project/pave.glb"

# Xvfb picks a free display and writes its number once it listens.
"$xvfb" -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb_pid=$!
waited=0
until [ -s "$folder/display" ]; do
    waited=$((waited + 1))
    [ "$waited" -le 100 ] || { echo "Xvfb did not start:"; cat "$folder/xvfb.log"; exit 1; }
    sleep 0.1
done
# Godot's settings and caches go to the test's folder, not the user's.
export DISPLAY=":$(cat "$folder/display")" HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
    XDG_CACHE_HOME="$folder/cache"

timeout -k 5 240 "$godot" --audio-driver Dummy --path "$project" --editor --quit >"$folder/import.log" 2>&1 || true
if ! ls "$project"/.import/pave.glb-*.scn >/dev/null 2>&1; then
    echo "Godot imported nothing:"
    tail -n 40 "$folder/import.log"
    exit 1
fi
status=0
timeout -k 5 120 "$godot" --audio-driver Dummy --path "$project" -s check.gd >"$folder/check.log" 2>&1 || status=$?
read_lines=$(grep -E '^(plane|base colour|occlusion|roughness|metallic|one ORM texture|normal map) ' "$folder/check.log" || true)
expected="plane 1.0000 x 1.5000 m
base colour rgb
occlusion True red
roughness green x 1
metallic blue x 0
one ORM texture True
normal map True"
if [ "$status" -ne 0 ] || [ "$read_lines" != "$expected" ]; then
    echo "Godot's import (exit status $status), expected:"
    echo "$expected"
    echo "read:"
    echo "$read_lines"
    tail -n 40 "$folder/check.log"
    exit 1
fi
echo "Godot 3 imports the material as it is meant"
