#include "render/machine.h"

#include "render/renderrequest.h"

#include <algorithm>

int DefaultThreads(const TMachine &Machine)
{
    return std::clamp(Machine.Cores, 1, MaxThreads);
}
