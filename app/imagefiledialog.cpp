/*
 * Builds the save dialog's options for images from the table of known image formats.
 */
#include "app/imagefiledialog.h"

#include "imagefile/imageformatnames.h"

TSaveDialogOptions ImageFileDialogOptions(std::string Title)
{
    TSaveDialogOptions Options;
    Options.Title = std::move(Title);
    Options.FilterName = "Images";
    // One pattern per known format, such as "*.png".
    for (const TImageFormatName &Known : ImageFormatNames)
        Options.FilterPatterns.push_back("*." + std::string(Known.Name));
    Options.DefaultExt = ImageFormatName(TImageFormat::Png);
    return Options;
}
