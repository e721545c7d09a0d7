#pragma once

#include "render/machine.h"
#include "render/renderrequest.h"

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

// The option that names a file of Map: "--output", "--height" …
std::string_view OptionOfMap(TMapKind Map);
// The option that names a material file: "--material".
std::string_view MaterialOptionName();
// What a command line that names no file is told.
std::string NoOutputText();

// The command line that ParseArguments reads back as Request, but for its
// thread count, which changes no byte: for a POSIX shell, each word quoted
// where it needs to be.
std::string CommandLineOf(const TRenderRequest &Request);

std::string HelpText(const TMachine &Machine);
std::string VersionText();
