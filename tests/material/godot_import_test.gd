# Run by godot3 -s in a project whose editor has imported res://pave.glb:
# prints what Godot made of the material, one "key value" line each, for
# godot_import_test.sh to compare.
extends SceneTree


func find_mesh(node):
	if node is MeshInstance:
		return node
	for child in node.get_children():
		var found = find_mesh(child)
		if found != null:
			return found
	return null


func channel_name(channel):
	return ["red", "green", "blue", "alpha", "grey"][channel]


func _init():
	var plane = find_mesh(load("res://pave.glb").instance())
	var material = plane.mesh.surface_get_material(0)
	var size = plane.get_aabb().size
	print("plane %.4f x %.4f m" % [size.x, size.z])
	# A grey image (L8) has no sRGB format in GLES3: Godot reads it as
	# linear, too light.
	var formats = {Image.FORMAT_L8: "grey", Image.FORMAT_RGB8: "rgb", Image.FORMAT_RGBA8: "rgba"}
	print("base colour ", formats.get(material.albedo_texture.get_data().get_format(), "other"))
	print("occlusion ", material.ao_enabled, " ", channel_name(material.ao_texture_channel))
	print("roughness ", channel_name(material.roughness_texture_channel), " x ", material.roughness)
	print("metallic ", channel_name(material.metallic_texture_channel), " x ", material.metallic)
	var orm = material.ao_texture
	print("one ORM texture ", orm != null and material.roughness_texture == orm and material.metallic_texture == orm)
	print("normal map ", material.normal_enabled and material.normal_texture != null)
	quit()
