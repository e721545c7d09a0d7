#pragma once

#include "material/gltfdocument.h"
#include "material/materialdescription.h"

class TOutputFile;

// Writes Material into Output as Container has it:
// - a .gltf: the JSON, which holds the plane's geometry and refers to the
//   images beside it by their names;
// - a .glb: the JSON and a binary chunk of the geometry and the bytes of the
//   three images, copied from their ReadPath.
// The displacement map is named in either, never held. An image that cannot
// be read, or a GLB that would pass 4 GiB (its lengths are 32-bit), throws
// std::runtime_error before anything is written; a failure of Output
// throws as Output does.
void WriteMaterial(TOutputFile &Output, TGltfContainer Container, const TMaterialDescription &Material);
