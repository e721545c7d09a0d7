#!/bin/sh
# The materials that writesamples makes, checked by the Khronos glTF
# Validator: no error and no warning in any of them.
# Usage: gltfvalidator_test.sh WRITESAMPLES NODE VALIDATE_JS VALIDATOR_PREFIX
set -eu
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$1" "$folder" >/dev/null
count=$(find "$folder" -name '*.gl*' | wc -l)
[ "$count" -eq 6 ] || { echo "writesamples made $count materials, not 6"; exit 1; }
find "$folder" \( -name '*.gltf' -o -name '*.glb' \) -exec "$2" "$3" "$4" {} +
