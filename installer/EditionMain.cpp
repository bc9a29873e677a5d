// The program of one edition: the runtime layer's start-up around the installer's entry, with the
// edition this program is built as.
#include <windows.h>

#include "installer/ProgramEntry.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"

// The records the delay-load libraries of GDI+ and the common controls carry (named after the
// libraries' files, cmake/DelayImports.cmake); only this program links those libraries.
extern "C" const IMAGE_DELAYLOAD_DESCRIPTOR gdiplusLateBound __asm__("__DELAY_IMPORT_DESCRIPTOR_libgdiplus_delay_a");
extern "C" const IMAGE_DELAYLOAD_DESCRIPTOR commonControlsLateBound __asm__("__DELAY_IMPORT_DESCRIPTOR_libcomctl32_delay_a");

namespace {

int EntryOfThisEdition() {
    const IMAGE_DELAYLOAD_DESCRIPTOR* const lateBound[] = {&gdiplusLateBound, &commonControlsLateBound};
    return installer::ProgramEntryBindingFirst(payload::ThisEdition(), lateBound);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runtime::RunProgramEntry(&EntryOfThisEdition); }
