#include "tests/support/exrreader.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>

TExrImage ReadExr(const std::filesystem::path &Path)
{
    Imf::InputFile File(Path.string().c_str());
    const Imf::Header &Header = File.header();
    const IMATH_NAMESPACE::Box2i Window = Header.dataWindow();
    TExrImage Image;
    Image.Width = Window.max.x - Window.min.x + 1;
    Image.Height = Window.max.y - Window.min.y + 1;
    Image.Zip = Header.compression() == Imf::ZIP_COMPRESSION;
    for (auto Channel = Header.channels().begin(); Channel != Header.channels().end(); ++Channel)
        Image.Channels.emplace_back(Channel.name());
    if (Image.Channels.empty())
        return Image;
    Image.Samples.resize(static_cast<std::size_t>(Image.Width) * static_cast<std::size_t>(Image.Height));
    Imf::FrameBuffer Frame;
    Frame.insert(Image.Channels.front(), Imf::Slice::Make(Imf::FLOAT, Image.Samples.data(), Window, sizeof(float),
                                              static_cast<std::size_t>(Image.Width) * sizeof(float)));
    File.setFrameBuffer(Frame);
    File.readPixels(Window.min.y, Window.max.y);
    return Image;
}
