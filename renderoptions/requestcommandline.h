#pragma once

#include "render/renderrequest.h"

#include <string>

// The command line that paver-render's parser reads back as Request, but for
// its thread count, which changes no byte: for a POSIX shell, each word
// quoted where it needs to be. The window's Copy command writes it.
std::string CommandLineOf(const TRenderRequest &Request);
