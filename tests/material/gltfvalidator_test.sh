#!/bin/sh
# The materials that writesamples makes, and those that paver-render makes
# of pavements of several sizes, checked by the Khronos glTF Validator: no
# error and no warning in any of them.
# Usage: gltfvalidator_test.sh WRITESAMPLES NODE VALIDATE_JS VALIDATOR_PREFIX PAVER_RENDER
set -eu
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$1" "$folder" >/dev/null
count=$(find "$folder" -name '*.gl*' | wc -l)
[ "$count" -eq 6 ] || { echo "writesamples made $count materials, not 6"; exit 1; }
mkdir "$folder/rendered"
"$5" --seed 1 --tiles 1x1 --tile-size 1 --material "$folder/rendered/one-pixel.gltf"
"$5" --seed 2 --tiles 3x2 --tile-size 40 --tile-color c87d32 --material "$folder/rendered/coloured.glb"
"$5" --seed 3 --tiles 2x5 --tile-size 33 --relief 0 --tile-metres 0.6 --material "$folder/rendered/flat.gltf"
"$5" --seed 4 --tiles 16x16 --tile-size 64 --material "$folder/rendered/large.glb"
find "$folder" \( -name '*.gltf' -o -name '*.glb' \) -exec "$2" "$3" "$4" {} +
