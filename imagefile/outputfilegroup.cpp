#include "imagefile/outputfilegroup.h"

#include "imagefile/interruptcleanup.h"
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
    std::size_t Placed = 0;
    std::string Failure;
    HoldInterrupts();
    try {
        for (; Placed < FFiles.size(); ++Placed)
            FFiles[Placed]->Commit();
    } catch (const std::exception &Failed) {
        Failure = Failed.what();
    }
    // The files not put in place go now, so that the message can name any
    // that stays.
    for (std::size_t Index = Placed + 1; Index < FFiles.size(); ++Index)
        if (const std::string Left = FFiles[Index]->Discard(); !Left.empty())
            Failure.append("; ").append(Left);
    ResumeInterrupts();
    if (Placed == FFiles.size())
        return;
    // The user has to know which files were replaced all the same.
    for (std::size_t Index = 0; Index < Placed; ++Index)
        Failure.append(Index == 0 ? "; put in place before it: " : ", ").append(QuotedText(FPaths[Index]));
    throw std::runtime_error(Failure);
}
