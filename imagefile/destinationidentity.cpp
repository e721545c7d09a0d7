#include "imagefile/destinationidentity.h"

// What every system shares; the identities themselves are in
// destinationidentity_posix.cpp and destinationidentity_windows.cpp.

bool SameDestination(const TDestinationIdentity &A, const TDestinationIdentity &B)
{
    return A.Kind != TDestinationIdentity::Null && A == B;
}
