#pragma once

#include <string>
#include <vector>

// Makes the process ready for paver-render's work, and returns its
// arguments (without the program's name) in UTF-8.
// - POSIX (programstart_posix.cpp): a closed standard descriptor is opened
//   on /dev/null the wrong way round, so that the image cannot take its
//   number; SIGPIPE and SIGXFSZ are ignored, so that a write to a closed
//   pipe or past the file-size limit fails like a full disk instead of
//   killing the program with its temporary file left behind.
// - Windows (programstart_windows.cpp): the arguments come from the UTF-16
//   command line, so that names in any language arrive whole, and standard
//   error on a console writes UTF-16 there, so that they show whole too;
//   standard output and standard error are binary.
std::vector<std::string> StartProgram(int Argc, char **Argv);
