# paver-render's OpenEXR height as Blender reads it: every pixel the 16-bit
# PNG height's sample over 65535 within that map's rounding, the rows the
# right way up.
# Usage: blender -b --factory-startup --python-exit-code 1 \
#            --python blender_exr_test.py -- PAVER_RENDER
import os
import subprocess
import sys
import tempfile

import bpy

paver_render = sys.argv[sys.argv.index("--") + 1]

with tempfile.TemporaryDirectory() as folder:
    exr, png = os.path.join(folder, "h.exr"), os.path.join(folder, "h.png")
    # Tiles of no multiple of anything, a height of no whole number of the
    # file's chunks of 16 rows.
    common = [paver_render, "--seed", "5", "--tiles", "3x2", "--tile-size", "37"]
    subprocess.run(common + ["--height", exr], check=True)
    subprocess.run(common + ["--height", png], check=True)
    floats, samples = bpy.data.images.load(exr), bpy.data.images.load(png)
    for image in (floats, samples):
        image.colorspace_settings.name = "Non-Color"
    if tuple(floats.size) != (111, 74) or tuple(samples.size) != (111, 74):
        sys.exit(f"sizes {tuple(floats.size)} and {tuple(samples.size)}, not 111 x 74")
    read, expected = floats.pixels[:], samples.pixels[:]
    # Half the 16-bit map's step, and a float's rounding.
    tolerance = 0.5 / 65535 + 1e-6
    worst = max(abs(a - b) for a, b in zip(read, expected))
    print("largest difference", worst)
    if worst > tolerance:
        sys.exit(f"the floats differ from the 16-bit heights by up to {worst}")
    if len(set(read)) < 10:
        sys.exit("the floats are nearly all alike")
