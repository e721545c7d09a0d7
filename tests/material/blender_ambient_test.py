# Under the sky's light alone, as scripts/blender-render lights a material,
# paver-render's material seen from straight above with a pixel to a texel
# (the height map of the same run tells which pixels are which):
# - the joints and the grooves render darker than the tile tops;
# - without the occlusion map, the displaced surface's own occlusion alone
#   still darkens the joints more than the tops, for their albedo: they are
#   valleys, not ridges.
# Usage: blender -b --factory-startup --python-exit-code 1 \
#            --python blender_ambient_test.py -- PAVER_RENDER SCRIPTS_FOLDER
# Exits 77, which the test takes as skipped, where Blender's Python lacks the
# numpy that its importer needs.
import os
import subprocess
import sys
import tempfile

try:
    import numpy
except ImportError:
    print("Blender's Python has no numpy, which its glTF importer needs (Debian: python3-numpy)")
    sys.exit(77)

import bpy  # noqa: E402

paver_render, scripts = sys.argv[sys.argv.index("--") + 1:][:2]
sys.path.insert(0, scripts)
import blender_render  # noqa: E402

# 2 x 2 tiles of 64 pixels, 0.3 m each; the picture is the texture's size.
side = 128


def grey(path):
    image = bpy.data.images.load(path)
    image.colorspace_settings.name = "Non-Color"  # the stored values
    values = numpy.array(image.pixels[:]).reshape(side, side, image.channels)
    return values[:, :, 0]


def ambient_picture(material_path, picture, occlusion_map):
    plane = blender_render.imported_plane(material_path)
    material = plane.material_slots[0].material
    blender_render.wire_displacement(material, material_path)
    blender_render.subdivide_for_displacement(plane)
    # Neighbours all round, as the pavement continues.
    blender_render.repeat_plane(plane, 3)
    blender_render.light_and_camera(3 * 0.6, side, side)
    bpy.data.objects["Sun"].data.energy = 0
    camera = bpy.context.scene.camera
    camera.data.type = "ORTHO"
    camera.data.ortho_scale = 0.6
    camera.location = (0, 0, 1)
    camera.rotation_euler = (0, 0, 0)
    if occlusion_map:
        blender_render.occlude_sky(material)
    bpy.context.scene.view_settings.view_transform = "Standard"
    bpy.context.scene.view_settings.look = "None"
    blender_render.render(picture, 64)
    return grey(picture)


with tempfile.TemporaryDirectory() as folder:
    material_path = os.path.join(folder, "paving.glb")
    subprocess.run([paver_render, "--seed", "7", "--tiles", "2x2", "--tile-size", "64", "--material", material_path,
                    "-o", os.path.join(folder, "albedo.png"), "--height", os.path.join(folder, "height.png")], check=True)
    occluded = ambient_picture(material_path, os.path.join(folder, "occluded.png"), True)
    traced = ambient_picture(material_path, os.path.join(folder, "traced.png"), False)
    heights = grey(os.path.join(folder, "height.png"))
    albedo = grey(os.path.join(folder, "albedo.png"))

tops = heights > 0.98
bottoms = heights < 0.02
top_albedo = numpy.median(albedo[tops])
# The joints are the lighter band along each tile's edges; the grooves
# cross the tiles in the tiles' own shade.
joints = bottoms & (albedo > top_albedo)
grooves = bottoms & (albedo <= top_albedo)
failures = []
for name, region in (("joints", joints), ("grooves", grooves)):
    value, top = numpy.median(occluded[region]), numpy.median(occluded[tops])
    print(f"{name}: {region.sum()} pixels, median {value:.3f} against the tops' {top:.3f} ({tops.sum()} pixels)")
    if region.sum() < 100 or not value < top:
        failures.append(f"the {name} are not darker than the tops under the sky")


def linear(values):
    """sRGB's stored values as light."""
    return numpy.where(values <= 0.04045, values / 12.92, ((values + 0.055) / 1.055) ** 2.4)


# The light each receives: the picture over the albedo, as light, so that
# the lighter joints are compared fairly. Sunk joints receive about a
# quarter less than the tops; raised ones (the displacement turned upside
# down) within a tenth of it.
received = linear(traced) / linear(albedo)
joint_share, top_share = numpy.median(received[joints]), numpy.median(received[tops])
print(f"without the occlusion map the joints receive {joint_share:.3f} of the sky's light, the tops {top_share:.3f}")
if not joint_share < 0.9 * top_share:
    failures.append("without the occlusion map the joints are not occluded more than the tops")
if failures:
    sys.exit("; ".join(failures))
