#pragma once

#include "imagefile/outputfilegroup.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// Writes Text's bytes to Output.
inline void WriteText(TOutputFile &Output, const std::string &Text)
{
    Output.Write({reinterpret_cast<const std::uint8_t *>(Text.data()), Text.size()});
}

// The message of Group's Commit, empty when it succeeds.
inline std::string CommitFailure(TOutputFileGroup &Group)
{
    try {
        Group.Commit();
    } catch (const std::runtime_error &Failure) {
        return Failure.what();
    }
    return "";
}
