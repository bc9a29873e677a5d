// The program of one edition: the runtime layer's start-up around the installer's entry, with the
// edition this program is built as.
#include <windows.h>

#include "installer/ProgramEntry.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"

namespace {

int EntryOfThisEdition() { return installer::ProgramEntry(payload::ThisEdition()); }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runtime::RunProgramEntry(&EntryOfThisEdition); }
