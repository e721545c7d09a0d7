#pragma once

#include <cstdint>
#include <string>

// Which file a destination of TOutputFile writes, told apart from its name,
// so that two names of one file (a link, a hard link, "./a" and "a", "-"
// and /dev/stdout) are seen as one before anything is written:
// - a file, folder, device or pipe that exists is its device and file
//   number (POSIX: after following links; Windows: its volume and file
//   index);
// - "-" is what standard output is open on, or descriptor 1 itself when
//   that cannot be told;
// - a file yet to be made is its folder's identity and its name (on
//   Windows in any case, without trailing dots and spaces, as Windows reads
//   names);
// - the null device is never the same as anything, as it keeps nothing.
struct TDestinationIdentity {
    enum TKind : std::uint8_t { Existing, New, StandardOutput, Null };
    TKind Kind = Existing;
    std::uint64_t Device = 0;
    std::uint64_t File = 0; // for New: the folder's
    std::string Name;       // for New: the name in the folder, as compared

    friend bool operator==(const TDestinationIdentity &, const TDestinationIdentity &) = default;
};

// The identity of Path (UTF-8, or "-").
TDestinationIdentity DestinationIdentity(const std::string &Path);

// Whether two destinations would write one file.
bool SameDestination(const TDestinationIdentity &A, const TDestinationIdentity &B);

// Whether Path (UTF-8) is written directly rather than as a file: a device
// or a pipe (POSIX: after following links), on Windows also a device's name
// in any folder ("NUL.gltf", "aux.glb") and a path in the device namespace.
bool IsDeviceOrPipe(const std::string &Path);
