#pragma once

#include "render/renderrequest.h"
#include "render/requestcheck.h"

#include <string>

// Problem as the Export dialog tells it, in the words of its own choices.
std::string ExportProblemText(const TRequestProblem &Problem, const TRenderRequest &Request);
