// Writes the materials that the glTF Validator checks into the folder
// named: .gltf and .glb of three sizes, square and not, with names that a
// URI must encode.
#include "tests/material/samplematerial.h"

#include "platform/runtime/utf8path.h"

#include <cstdio>
#include <exception>

int main(int Count, char **Arguments)
{
    if (Count != 2) {
        std::fputs("usage: writesamples FOLDER\n", stderr);
        return 2;
    }
    try {
        struct TSize {
            const char *Stem;
            int Width;
            int Height;
        };
        for (const TSize &Size : {TSize{"tiny", 1, 1}, TSize{"pav\xc3\xa9 #2 100%", 24, 16}, TSize{"square", 64, 64}})
            for (const TGltfContainer Container : {TGltfContainer::Gltf, TGltfContainer::Glb})
                std::puts(Utf8Name(WriteSampleMaterial(Utf8Path(Arguments[1]), Size.Stem, Container, Size.Width, Size.Height)).c_str());
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "writesamples: %s\n", Error.what());
        return 1;
    }
    return 0;
}
