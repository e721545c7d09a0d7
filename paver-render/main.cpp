// paver-render: renders a random pavement to a PNG or PPM file.

#include "paver-render/commandlinerun.h"
#include "paver-render/programstart.h"

int main(int Argc, char **Argv)
{
    return RunCommandLine(StartProgram(Argc, Argv));
}
