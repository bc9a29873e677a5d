#pragma once
// Binding the system libraries a program binds late, all at once, before its first call into any
// of them. The installer's programs link GDI+ and the common controls through delay-load
// libraries (cmake/DelayImports.cmake), so that nothing is loaded before the program restricted its
// library search. Left to the loader helper, a library that does not load or lacks a routine would
// raise an exception at whichever call came first; bound here, it is reported while the program can
// still say so and end.
//
// Each library of a record is loaded by its full path in the system folder, and every routine the
// record names is looked up and written into the program's slot for it, so no call ever reaches
// the helper.
#include <windows.h>

#include <optional>
#include <span>
#include <string>

namespace runtime {

struct LateBindingFailure {
    std::string library;
    std::string routine;  // empty: the library itself did not load
};

// Binds every record's library and routines; the first failure, or none when all are bound. The
// records must lie in a loaded module (their addresses are relative to it).
std::optional<LateBindingFailure> BindLateBoundLibraries(std::span<const IMAGE_DELAYLOAD_DESCRIPTOR* const> records);

}  // namespace runtime
