# paver-render's materials as Blender's own glTF importer reads them, .gltf
# and .glb: a plane of the pavement's real size facing up with the texture
# the right way round, the base colour in sRGB, the normal map in tangent
# space from a non-colour image, the ORM texture's green as roughness, blue
# times the factor 0 as metallic and red as occlusion, every texture
# repeating, each image named as its file, and the displacement named in the
# extras beside the file.
# Usage: blender -b --factory-startup --python-exit-code 1 \
#            --python blender_import_test.py -- PAVER_RENDER
# Exits 77, which the test takes as skipped, where Blender's Python lacks the
# numpy that its importer needs.
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy
except ImportError:
    print("Blender's Python has no numpy, which its glTF importer needs (Debian: python3-numpy)")
    sys.exit(77)
# Debian's Blender 3.4 imports glTF with code that still reads numpy.bool,
# which numpy 1.24 removed.
numpy.bool = bool

import bpy  # noqa: E402

paver_render = sys.argv[sys.argv.index("--") + 1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def linked_from(socket):
    """The node whose output feeds socket, and that output's name."""
    return (socket.links[0].from_node, socket.links[0].from_socket.name) if socket.is_linked else (None, None)


def check_image(node, colour_space, file_name, container, case):
    check(node is not None and node.type == "TEX_IMAGE", f"{case}: {file_name} is an image texture")
    if node is None or node.type != "TEX_IMAGE":
        return
    check(node.extension == "REPEAT", f"{case}: {file_name} repeats")
    check(node.image.colorspace_settings.name == colour_space, f"{case}: {file_name} is {colour_space}")
    name = os.path.splitext(file_name)[0]
    check(node.image.name == name, f"{case}: the image is named {name}, not {node.image.name}")
    check(tuple(node.image.size) == (64, 96), f"{case}: {file_name} is 64 x 96 pixels, not {tuple(node.image.size)}")
    if container == "gltf":
        check(os.path.basename(node.image.filepath) == file_name, f"{case}: the image is {file_name}, not {node.image.filepath}")
    else:
        check(node.image.packed_file is not None, f"{case}: {file_name} is held in the .glb")


def check_material(folder, container):
    case = container
    folder = os.path.join(folder, container)
    os.mkdir(folder)
    path = os.path.join(folder, f"pavé.{container}")
    # 2 x 3 tiles of 32 pixels, 0.5 m each: a plane 1 m wide, 1.5 m deep; a
    # relief of 3 units of the 30-unit tile is 3 x 0.5 / 30 = 0.05 m deep.
    subprocess.run([paver_render, "--seed", "7", "--tiles", "2x3", "--tile-size", "32", "--tile-metres", "0.5",
                    "--relief", "3", "--material", path], check=True)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.ops.import_scene.gltf(filepath=path)

    meshes = [item for item in bpy.context.scene.objects if item.type == "MESH"]
    check(len(meshes) == 1, f"{case}: one mesh")
    plane = meshes[0]
    check(all(math.isclose(got, want, abs_tol=1e-6) for got, want in zip(plane.dimensions, (1.0, 1.5, 0.0))),
          f"{case}: the plane is 1 x 1.5 m, not {tuple(plane.dimensions)}")
    mesh = plane.data
    check(all(math.isclose(polygon.normal.z, 1.0) for polygon in mesh.polygons), f"{case}: the plane faces up (+Z)")
    # Seen from above (Blender's +Z), the texture's top left (glTF's uv 0, 0,
    # Blender's 0, 1) is at the far left corner, -X +Y.
    uvs = mesh.uv_layers[0].data
    for loop in mesh.loops:
        position = mesh.vertices[loop.vertex_index].co
        u, v = uvs[loop.index].uv
        want = ((position.x + 0.5) / 1.0, (position.y + 0.75) / 1.5)
        check(math.isclose(u, want[0], abs_tol=1e-6) and math.isclose(v, want[1], abs_tol=1e-6),
              f"{case}: uv {tuple(uvs[loop.index].uv)} at {tuple(position)}, not {want}")

    check(len(plane.material_slots) == 1, f"{case}: one material")
    material = plane.material_slots[0].material
    check(material.name == "pavé", f"{case}: the material is named pavé, not {material.name}")
    nodes = material.node_tree.nodes
    bsdf = next((node for node in nodes if node.type == "BSDF_PRINCIPLED"), None)
    check(bsdf is not None, f"{case}: a Principled BSDF")
    if bsdf is None:
        return

    colour, _ = linked_from(bsdf.inputs["Base Color"])
    check_image(colour, "sRGB", "pavé_Color.png", container, case)

    normal_map, _ = linked_from(bsdf.inputs["Normal"])
    check(normal_map is not None and normal_map.type == "NORMAL_MAP" and normal_map.space == "TANGENT",
          f"{case}: the normal comes from a Normal Map node in tangent space")
    if normal_map is not None and normal_map.type == "NORMAL_MAP":
        check_image(linked_from(normal_map.inputs["Color"])[0], "Non-Color", "pavé_NormalGL.png", container, case)

    orm_images = []
    # The metallic is the blue times the factor 0, which Blender multiplies
    # in a node of its own.
    factor, _ = linked_from(bsdf.inputs["Metallic"])
    check(factor is not None and factor.type == "MATH" and factor.operation == "MULTIPLY" and factor.inputs[1].default_value == 0,
          f"{case}: Metallic is the ORM texture's blue times 0")
    metallic_socket = factor.inputs[0] if factor is not None and factor.type == "MATH" else bsdf.inputs["Metallic"]
    for socket, channel in ((bsdf.inputs["Roughness"], "Green"), (metallic_socket, "Blue")):
        separate, output = linked_from(socket)
        check(separate is not None and separate.type == "SEPARATE_COLOR" and output == channel,
              f"{case}: {socket.name} is the ORM texture's {channel}, not {output}")
        if separate is not None:
            orm_images.append(linked_from(separate.inputs["Color"])[0])
    # glTF's occlusion, which Blender keeps for export (a group of that
    # input) and does not render.
    occlusion_inputs = [node.inputs["Occlusion"] for node in nodes if node.type == "GROUP" and "Occlusion" in node.inputs]
    check(len(occlusion_inputs) == 1, f"{case}: an Occlusion input")
    if occlusion_inputs:
        separate, output = linked_from(occlusion_inputs[0])
        check(separate is not None and output == "Red", f"{case}: the occlusion is the ORM texture's red, not {output}")
        if separate is not None:
            orm_images.append(linked_from(separate.inputs["Color"])[0])
    for image in orm_images:
        check_image(image, "Non-Color", "pavé_ORM.png", container, case)
    check(len({image.image.name for image in orm_images if image is not None}) == 1, f"{case}: one ORM image")

    check("displacement" in material, f"{case}: the extras' displacement is a custom property")
    if "displacement" in material:
        displacement = material["displacement"].to_dict()
        check(displacement.get("uri") == "pav%C3%A9_Displacement.exr", f"{case}: displacement uri {displacement.get('uri')}")
        check(displacement.get("mimeType") == "image/x-exr", f"{case}: displacement type {displacement.get('mimeType')}")
        check(math.isclose(displacement.get("depthMetres", 0), 0.05), f"{case}: depth {displacement.get('depthMetres')} m")
        heights = bpy.data.images.load(os.path.join(folder, "pavé_Displacement.exr"))
        check(tuple(heights.size) == (64, 96) and heights.is_float, f"{case}: the displacement is a 64 x 96 float image")


with tempfile.TemporaryDirectory() as folder:
    for container in ("gltf", "glb"):
        check_material(folder, container)
if failures:
    sys.exit(f"{len(failures)} checks failed")
print("Blender imports both materials as they are meant")
