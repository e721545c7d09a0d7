#pragma once

#include "imagefile/outputfile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The files of one render (an albedo, a height map, a normal map), put in
// place together as far as renaming allows:
// - Each destination is opened when the group is made, and a TOutputFile
//   opens its temporary file at once, so one that cannot be written at all
//   is refused here, before any rendering; the temporary files made before
//   it are removed.
// - Commit closes every file first, so that one that cannot be written out
//   (a full disk) fails before any is put in place; then it renames them in
//   order, stopping at the first that fails, and removes the temporary
//   files left. Its message names that file and the reason, any temporary
//   file that could not be removed, and the files put in place before it.
// - An interruption (a signal, a console event) during the renames waits
//   until they are done, and then ends the program: it never leaves some
//   files new and the others old.
// - Those files stay in place: the files they replaced are gone, as no
//   backup is kept. A rename within the file's own folder fails only when
//   the folder changed meanwhile (removed, moved, made read-only).
// - The temporary files not put in place are removed when the group is
//   destroyed, as a TOutputFile's are, or by a signal that ends the program:
//   each is guarded (interruptcleanup).
// Failures throw std::runtime_error.
class TOutputFileGroup {
public:
    explicit TOutputFileGroup(const std::vector<std::string> &Paths);

    // The file of Paths[Index].
    TOutputFile &operator[](std::size_t Index) { return *FFiles[Index]; }

    void Commit();

private:
    std::vector<std::string> FPaths; // for messages
    std::vector<std::unique_ptr<TOutputFile>> FFiles;
};
