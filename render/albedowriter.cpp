#include "render/albedowriter.h"

#include "render/bandrenderer.h"
#include "render/mapkinds.h"

void TAlbedoWriter::WriteRows(const TBand &Band)
{
    FEncoder.WriteRows(Band.Pixels);
}

std::unique_ptr<TMapWriter> MakeAlbedoWriter(const TMapWriterContext &Context)
{
    return std::make_unique<TAlbedoWriter>(Context.Encoder);
}

std::uint64_t AlbedoWriterMemory(const TMapWriterNeed &)
{
    // It keeps nothing: the band's rows are the encoder's.
    return 0;
}
