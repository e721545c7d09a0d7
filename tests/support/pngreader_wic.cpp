#include "tests/support/images.h"

#include <windows.h>

#include <wincodec.h>

#include <cstring>
#include <stdexcept>

namespace {

// A COM interface released at the end of its scope.
template <typename TInterface> struct TComPointer {
    TInterface *Pointer = nullptr;
    TComPointer() = default;
    TComPointer(const TComPointer &) = delete;
    TComPointer &operator=(const TComPointer &) = delete;
    ~TComPointer()
    {
        if (Pointer)
            Pointer->Release();
    }
    TInterface *operator->() const { return Pointer; }
};

void Check(HRESULT Result, const std::filesystem::path &Path, const char *What)
{
    if (FAILED(Result))
        throw std::runtime_error(std::string(What) + " " + Path.string() + ": HRESULT " + std::to_string(static_cast<unsigned long>(Result)));
}

// The samples of the PNG's one frame as the file stores them, in its own
// pixel format, rows without padding.
struct TFrame {
    WICPixelFormatGUID Format{};
    UINT Width = 0;
    UINT Height = 0;
    std::vector<std::uint8_t> Samples;
    std::vector<WICColor> Palette; // of an indexed frame: 0xAARRGGBB
};

TFrame ReadFrame(const std::filesystem::path &Path)
{
    // Each test thread joins the multithreaded apartment; a second call on a
    // thread only counts.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    TComPointer<IWICImagingFactory> Factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&Factory.Pointer)), Path,
        "no imaging component for");
    TComPointer<IWICBitmapDecoder> Decoder;
    Check(Factory->CreateDecoderFromFilename(Path.wstring().c_str(), &GUID_ContainerFormatPng, GENERIC_READ,
              WICDecodeMetadataCacheOnDemand, &Decoder.Pointer),
        Path, "not a readable PNG:");
    TComPointer<IWICBitmapFrameDecode> Frame;
    Check(Decoder->GetFrame(0, &Frame.Pointer), Path, "no frame in");
    TFrame Result;
    Check(Frame->GetPixelFormat(&Result.Format), Path, "no pixel format in");
    Check(Frame->GetSize(&Result.Width, &Result.Height), Path, "no size in");
    const UINT BytesPerPixel = Result.Format == GUID_WICPixelFormat8bppGray || Result.Format == GUID_WICPixelFormat8bppIndexed ? 1
        : Result.Format == GUID_WICPixelFormat16bppGray                    ? 2
        : Result.Format == GUID_WICPixelFormat24bppRGB || Result.Format == GUID_WICPixelFormat24bppBGR ? 3
                                                                                                      : 0;
    if (BytesPerPixel == 0)
        throw std::runtime_error("not grey, palette or RGB: " + Path.string());
    const UINT Stride = Result.Width * BytesPerPixel;
    Result.Samples.resize(std::size_t{Stride} * Result.Height);
    Check(Frame->CopyPixels(nullptr, Stride, static_cast<UINT>(Result.Samples.size()), Result.Samples.data()), Path, "cannot decode");
    if (Result.Format == GUID_WICPixelFormat8bppIndexed) {
        TComPointer<IWICPalette> Palette;
        Check(Factory->CreatePalette(&Palette.Pointer), Path, "no palette for");
        Check(Frame->CopyPalette(Palette.Pointer), Path, "no palette in");
        UINT Colors = 0;
        Check(Palette->GetColorCount(&Colors), Path, "no palette in");
        Result.Palette.resize(Colors);
        Check(Palette->GetColors(Colors, Result.Palette.data(), &Colors), Path, "no palette in");
    }
    return Result;
}

} // namespace

TPngFile ReadPng(const std::filesystem::path &Path)
{
    TFrame Frame = ReadFrame(Path);
    const int Width = static_cast<int>(Frame.Width), Height = static_cast<int>(Frame.Height);
    if (Frame.Format == GUID_WICPixelFormat8bppGray)
        return {TPngSamples::Grey, RgbOfGrey(Width, Height, Frame.Samples.data())};
    if (Frame.Format == GUID_WICPixelFormat8bppIndexed) {
        TImage Image{Width, Height, {}};
        for (const std::uint8_t Index : Frame.Samples) {
            const WICColor Color = Frame.Palette.at(Index);
            Image.Pixels.insert(Image.Pixels.end(), {static_cast<std::uint8_t>(Color >> 16), static_cast<std::uint8_t>(Color >> 8),
                static_cast<std::uint8_t>(Color)});
        }
        return {TPngSamples::Indexed, std::move(Image)};
    }
    if (Frame.Format == GUID_WICPixelFormat24bppBGR)
        for (std::size_t Pixel = 0; Pixel < Frame.Samples.size(); Pixel += 3)
            std::swap(Frame.Samples[Pixel], Frame.Samples[Pixel + 2]);
    else if (Frame.Format != GUID_WICPixelFormat24bppRGB)
        throw std::runtime_error("not a PNG of 8-bit samples: " + Path.string());
    return {TPngSamples::Rgb, TImage{Width, Height, std::move(Frame.Samples)}};
}

TGrey16Image ReadPng16(const std::filesystem::path &Path)
{
    const TFrame Frame = ReadFrame(Path);
    if (Frame.Format != GUID_WICPixelFormat16bppGray)
        throw std::runtime_error("not a readable PNG of 16-bit grey: " + Path.string());
    // The imaging component gives the samples in the machine's order.
    TGrey16Image Image{static_cast<int>(Frame.Width), static_cast<int>(Frame.Height), std::vector<std::uint16_t>(Frame.Samples.size() / 2)};
    std::memcpy(Image.Samples.data(), Frame.Samples.data(), Frame.Samples.size());
    return Image;
}
