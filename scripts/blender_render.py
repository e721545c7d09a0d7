# Renders a Paver material (.glb or .gltf) in Blender with Cycles: Blender's
# own glTF importer builds the material, as a user gets it on opening the
# file; on top, the displacement that the material's extras name, since core
# glTF has no place for it, and the occlusion on the sky's light, which
# Blender does not render. Run by scripts/blender-render:
#   blender -b --factory-startup --python scripts/blender_render.py -- \
#       MATERIAL.glb PICTURE.png [--samples N] [--size WxH] [--repeat N]
#       [--no-displacement] [--no-occlusion-map]
import argparse
import math
import os
import sys
import urllib.parse

# Debian's Blender 3.4 imports glTF with code that still reads numpy.bool,
# which numpy 1.24 removed.
try:
    import numpy
except ImportError:
    raise SystemExit("blender-render: Blender's Python has no numpy, which its glTF importer needs (Debian: python3-numpy)")
numpy.bool = bool

import bpy  # noqa: E402  (after the numpy fix, which the importer needs)


def arguments():
    parser = argparse.ArgumentParser(prog="blender-render")
    parser.add_argument("material", help="the .glb or .gltf material")
    parser.add_argument("picture", help="the PNG to write")
    parser.add_argument("--samples", type=int, default=64, help="Cycles samples a pixel (default 64)")
    parser.add_argument("--size", default="1200x800", help="the picture's size in pixels (default 1200x800)")
    parser.add_argument("--repeat", type=int, default=2,
                        help="copies of the plane a side, edge to edge, to show that it tiles (default 2)")
    parser.add_argument("--no-displacement", action="store_true", help="leave out the displacement that the extras name")
    parser.add_argument("--no-occlusion-map", action="store_true",
                        help="leave the sky's light to Cycles' own occlusion, as Blender renders the imported material")
    given = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    options = parser.parse_args(given)
    try:
        width, height = (int(side) for side in options.size.lower().split("x"))
    except ValueError:
        parser.error(f"--size {options.size!r}: give it as WIDTHxHEIGHT")
    if width < 1 or height < 1 or options.samples < 1 or options.repeat < 1:
        parser.error("--size, --samples and --repeat must be positive")
    options.width, options.height = width, height
    return options


def imported_plane(path):
    if not os.path.isfile(path):
        raise SystemExit(f"blender-render: {path}: no such file")
    bpy.ops.wm.read_factory_settings(use_empty=True)
    try:
        bpy.ops.import_scene.gltf(filepath=path)
    except RuntimeError as error:
        raise SystemExit(f"blender-render: Blender could not import {path}: {error}")
    planes = [item for item in bpy.context.scene.objects if item.type == "MESH"]
    if len(planes) != 1 or len(planes[0].material_slots) != 1:
        raise SystemExit(f"blender-render: {path} holds no one plane of one material")
    return planes[0]


def wire_displacement(material, gltf_path):
    """The height map that the extras name (beside the glTF file) displaces
    the surface by its depth in metres: the Blender importer keeps extras as
    the material's custom properties and does nothing else with them. The
    displaced surface has the slopes that the normal map holds, so the normal
    map is unlinked: on top of the displacement it would double them.
    Returns whether the extras name a displacement."""
    if "displacement" not in material:
        return False
    extras = material["displacement"].to_dict()
    image_path = os.path.join(os.path.dirname(os.path.abspath(gltf_path)), urllib.parse.unquote(extras["uri"]))
    if not os.path.isfile(image_path):
        raise SystemExit(f"blender-render: the displacement map {image_path} is missing")
    nodes, links = material.node_tree.nodes, material.node_tree.links
    heights = nodes.new("ShaderNodeTexImage")
    heights.image = bpy.data.images.load(image_path)
    heights.image.colorspace_settings.name = "Non-Color"
    heights.extension = "REPEAT"
    heights.interpolation = "Cubic"
    displacement = nodes.new("ShaderNodeDisplacement")
    displacement.inputs["Midlevel"].default_value = 0.0
    displacement.inputs["Scale"].default_value = extras["depthMetres"]
    links.new(heights.outputs["Color"], displacement.inputs["Height"])
    output = next(node for node in nodes if node.type == "OUTPUT_MATERIAL")
    links.new(displacement.outputs["Displacement"], output.inputs["Displacement"])
    material.cycles.displacement_method = "DISPLACEMENT"
    for link in list(links):
        if link.from_node.type == "NORMAL_MAP":
            links.remove(link)
    return True


def subdivide_for_displacement(plane):
    # Cycles dices the plane at render time to half a pixel of the picture
    # (adaptive subdivision, of its experimental features). Coarser dicing,
    # or the default shadow terminator offset, hatches the joints' walls
    # under a grazing sun, as the micro-polygons shadow one another.
    bpy.context.scene.cycles.feature_set = "EXPERIMENTAL"
    modifier = plane.modifiers.new("Dicing", "SUBSURF")
    modifier.subdivision_type = "SIMPLE"
    plane.cycles.use_adaptive_subdivision = True
    plane.cycles.shadow_terminator_geometry_offset = 1.0
    bpy.context.scene.cycles.dicing_rate = 0.5


def repeat_plane(plane, count):
    """count x count copies edge to edge, sharing the mesh, centred."""
    side_x, side_y = plane.dimensions.x, plane.dimensions.y
    for column in range(count):
        for row in range(count):
            copy = plane if column == row == 0 else plane.copy()
            if copy is not plane:
                bpy.context.scene.collection.objects.link(copy)
            copy.location = ((column - (count - 1) / 2) * side_x, (row - (count - 1) / 2) * side_y, 0)
    return max(side_x, side_y) * count


def light_and_camera(extent, width, height):
    scene = bpy.context.scene
    # A sun 12 degrees high, from the right and behind the pavement, rakes
    # across the relief and leaves the joints in shadow; a grey sky lights
    # the rest, so that what the sun misses still shows its occlusion.
    sun_data = bpy.data.lights.new("Sun", "SUN")
    sun_data.energy = 4.0
    sun_data.angle = math.radians(0.5)
    sun = bpy.data.objects.new("Sun", sun_data)
    sun.rotation_euler = (math.radians(90 - 12), 0, math.radians(120))
    scene.collection.objects.link(sun)
    world = bpy.data.worlds.new("Sky")
    world.use_nodes = True
    background = world.node_tree.nodes["Background"]
    background.inputs["Color"].default_value = (0.8, 0.85, 1.0, 1.0)
    background.inputs["Strength"].default_value = 0.35
    scene.world = world

    camera_data = bpy.data.cameras.new("Camera")
    camera_data.lens = 50
    camera = bpy.data.objects.new("Camera", camera_data)
    tilt = math.radians(50)  # from looking straight down
    distance = extent * 1.0
    camera.location = (0, -distance * math.sin(tilt), distance * math.cos(tilt))
    camera.rotation_euler = (tilt, 0, 0)
    scene.collection.objects.link(camera)
    scene.camera = camera

    scene.render.resolution_x, scene.render.resolution_y = width, height
    scene.render.resolution_percentage = 100
    # Filmic keeps the sunlit tops from clipping to white.
    scene.view_settings.view_transform = "Filmic"
    scene.view_settings.look = "Medium Contrast"


def occlude_sky(material):
    """The material's occlusion darkens the light from the sky alone, as
    glTF means it (the light that reaches a point from around it, not the
    sun's): Blender's importer keeps the occlusion only for export, so the
    sky and the sun are rendered as light groups of their own, the
    material's cavity (1 - occlusion) as a pass beside them, and the
    compositor adds the sun to the sky times the occlusion. Cycles traces the
    displaced surface's own occlusion as well, so the joints' walls, which
    the map also darkens, shade deeper than either alone."""
    scene = bpy.context.scene
    view_layer = scene.view_layers[0]
    for group in ("sun", "sky"):
        view_layer.lightgroups.add(name=group)
    bpy.data.objects["Sun"].lightgroup = "sun"
    scene.world.lightgroup = "sky"
    cavity_pass = view_layer.aovs.add()
    cavity_pass.name, cavity_pass.type = "cavity", "VALUE"

    # The importer feeds the red of the ORM texture to its glTF group's
    # Occlusion input; the cavity is taken from there. Where no surface is
    # (the sky seen past the pavement) the pass is 0 and the sky stays.
    nodes, links = material.node_tree.nodes, material.node_tree.links
    occlusion = next(node.inputs["Occlusion"] for node in nodes if node.type == "GROUP" and "Occlusion" in node.inputs)
    cavity = nodes.new("ShaderNodeMath")
    cavity.operation = "SUBTRACT"
    cavity.inputs[0].default_value = 1.0
    links.new(occlusion.links[0].from_socket, cavity.inputs[1])
    output = nodes.new("ShaderNodeOutputAOV")
    output.name = "cavity"  # the pass it writes, in Blender 3.4
    links.new(cavity.outputs["Value"], output.inputs["Value"])

    scene.render.engine = "CYCLES"  # whose passes the compositor offers
    scene.use_nodes = True
    tree = scene.node_tree
    tree.nodes.clear()
    layers = tree.nodes.new("CompositorNodeRLayers")
    lit = tree.nodes.new("CompositorNodeMath")
    lit.operation = "SUBTRACT"
    lit.inputs[0].default_value = 1.0
    tree.links.new(layers.outputs["cavity"], lit.inputs[1])
    sky = tree.nodes.new("CompositorNodeMixRGB")
    sky.blend_type = "MULTIPLY"
    tree.links.new(layers.outputs["Combined_sky"], sky.inputs[1])
    tree.links.new(lit.outputs["Value"], sky.inputs[2])
    both = tree.nodes.new("CompositorNodeMixRGB")
    both.blend_type = "ADD"
    tree.links.new(sky.outputs["Image"], both.inputs[1])
    tree.links.new(layers.outputs["Combined_sun"], both.inputs[2])
    composite = tree.nodes.new("CompositorNodeComposite")
    tree.links.new(both.outputs["Image"], composite.inputs["Image"])


def render(picture, samples):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = samples
    scene.cycles.use_adaptive_sampling = True
    # Debian's Blender has no OpenImageDenoise: samples alone clear the noise.
    scene.cycles.use_denoising = False
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGB"
    scene.render.filepath = os.path.abspath(picture)
    bpy.ops.render.render(write_still=True)


def main():
    options = arguments()
    plane = imported_plane(options.material)
    material = plane.material_slots[0].material
    if not options.no_displacement and wire_displacement(material, options.material):
        subdivide_for_displacement(plane)
    extent = repeat_plane(plane, options.repeat)
    light_and_camera(extent, options.width, options.height)
    if not options.no_occlusion_map:
        occlude_sky(material)
    render(options.picture, options.samples)


# Blender runs the script as __main__; a test imports its parts.
if __name__ == "__main__":
    main()
