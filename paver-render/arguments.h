#pragma once

#include "render/machine.h"
#include "render/renderrequest.h"
#include "renderoptions/renderoptions.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

enum class TInfoRequest { Help, Version };

// A command line that cannot be run: Message names the option and the problem.
struct TUsageError {
    std::string Message;
};

using TParsedArguments = std::variant<TRenderRequest, TInfoRequest, TUsageError>;

// Reads the arguments after the program name into a request, checked
// against Machine (CheckRequest) and its problems worded by the options.
// Options are taken left to right; a later value replaces an earlier one,
// and --help or --version ends the reading.
TParsedArguments ParseArguments(std::span<const std::string_view> Args, const TMachine &Machine);

// What a command line that names no file is told.
std::string NoOutputText();

std::string HelpText(const TMachine &Machine);
std::string VersionText();
