#pragma once

#include "render/mapkinds.h"
#include "render/renderrequest.h"
#include "render/requestcheck.h"

#include <string>

// Problem as paver-render tells it, by the options that made Request.
std::string ProblemText(const TRequestProblem &Problem, const TRenderRequest &Request);

// "a PGM file", as a format is named in a sentence.
std::string FormatInProse(TImageFormat Format);

// "a .png or .pgm file, which hold its 16-bit grey": what a file of Map
// must be.
std::string FormatsOfMap(TMapKind Map);
