#pragma once

#include "imagefile/imageencoder.h"

#include <png.h>

#include <array>
#include <cstddef>
#include <exception>

// PNG through libpng: 8-bit RGB, not interlaced, written as the rows come.
class TPngEncoder final : public TImageEncoder {
public:
    TPngEncoder(TOutputFile &Output, int Width, int Height);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override;

private:
    struct TWriteStruct {
        png_structp Png = nullptr;
        png_infop Info = nullptr;
        TWriteStruct() = default;
        TWriteStruct(const TWriteStruct &) = delete;
        TWriteStruct &operator=(const TWriteStruct &) = delete;
        ~TWriteStruct() { png_destroy_write_struct(&Png, &Info); }
    };

    static void OnError(png_structp Png, png_const_charp Message);
    static void OnWrite(png_structp Png, png_bytep Data, std::size_t Length);
    static void OnFlush(png_structp Png);
    // libpng reports failures by a long jump back to the setjmp in each
    // method, which turns them into exceptions here.
    [[noreturn]] void Rethrow() const;

    TOutputFile &FOutput;
    std::size_t FRowBytes;
    TWriteStruct FWrite;
    // Why libpng stopped: the output's exception, or else libpng's message.
    std::exception_ptr FOutputFailure;
    std::array<char, 200> FLibpngMessage{};
};
