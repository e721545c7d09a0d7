#include "imagefile/outputfilegroup.h"

#include "platform/runtime/quotedtext.h"

#include <stdexcept>

TOutputFileGroup::TOutputFileGroup(const std::vector<std::string> &Paths) : FPaths(Paths)
{
    for (const std::string &Path : Paths)
        FFiles.push_back(std::make_unique<TOutputFile>(Path));
}

void TOutputFileGroup::Commit()
{
    for (const std::unique_ptr<TOutputFile> &File : FFiles)
        File->Close();
    for (std::size_t Index = 0; Index < FFiles.size(); ++Index) {
        try {
            FFiles[Index]->Commit();
        } catch (const std::runtime_error &Failure) {
            if (Index == 0)
                throw;
            // The user has to know which files were replaced all the same.
            std::string Message = std::string(Failure.what()).append("; put in place before it: ");
            for (std::size_t Placed = 0; Placed < Index; ++Placed)
                Message.append(Placed == 0 ? "" : ", ").append(QuotedText(FPaths[Placed]));
            throw std::runtime_error(Message);
        }
    }
}
