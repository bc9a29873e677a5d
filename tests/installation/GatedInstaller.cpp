// An edition's installer that stops between holding its archive and extracting it, until the
// installation run lets it go on: the same entry and the same system calls as the shipped
// program (EditionMain.cpp), with the extraction behind a gate (ArchiveGate.h). The run can thus
// try the archive from other processes, and start a second copy, at a moment that does not depend
// on how fast the machine is.
#include <windows.h>

#include "installer/ProgramEntry.h"
#include "installer/SystemCalls.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"
#include "tests/installation/ArchiveGate.h"
#include "toolkit/base/WinOwners.h"

namespace {

using installation::kArchiveHeldEvent;
using installation::kGoOnEvent;

toolkit::KernelHandle g_archiveHeld;
toolkit::KernelHandle g_goOn;
decltype(installer::SystemCalls::extractZip) g_extract = nullptr;

int GatedExtract(const runtime::ZipComponent& component, const runtime::HeldFile& archive, const std::string& folder,
                 runtime::ExtractReport& report) {
    SetEvent(g_archiveHeld.Get());
    WaitForSingleObject(g_goOn.Get(), installation::kGateWaitMs);
    return g_extract(component, archive, folder, report);
}

int EntryOfThisEdition() {
    installer::SystemCalls calls = installer::DefaultSystemCalls();
    g_extract = calls.extractZip;
    calls.extractZip = &GatedExtract;
    return installer::RunInstaller(installer::CreateGlobals(payload::ThisEdition(), calls));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    g_archiveHeld = toolkit::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, kArchiveHeldEvent));
    g_goOn = toolkit::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, kGoOnEvent));
    // Without its gate the run would meet an installer that does not wait for it.
    if (!g_archiveHeld || !g_goOn) return 101;
    return runtime::RunProgramEntry(&EntryOfThisEdition);
}
