// An edition's installer that stops at a gate until the installation run lets it go on: between
// holding its archive and extracting it, or (with kAfterExtraction on its command line) after the
// extraction, when the archive has gone, before the first finishing step (the first registration),
// or (with kMidExtraction) after the extraction's first entry.
// The same entry and the same system calls as the shipped program (EditionMain.cpp), with the
// extraction or the registration behind the gate (ArchiveGate.h). The run can thus try the archive
// from other processes, or start a second copy, at a moment that does not depend on how fast the
// machine is.
#include <windows.h>

#include <cstring>
#include <utility>

#include "installer/ProgramEntry.h"
#include "installer/SystemCalls.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"
#include "tests/installation/ArchiveGate.h"
#include "toolkit/base/WinOwners.h"

namespace {

using installation::kGateReachedEvent;
using installation::kGoOnEvent;

toolkit::KernelHandle g_gateReached;
toolkit::KernelHandle g_goOn;
bool g_afterExtraction = false;
bool g_midExtraction = false;
runtime::ExtractProgressHandler g_progress = nullptr;
bool g_progressGated = false;  // on the worker only
decltype(installer::SystemCalls::extractZip) g_extract = nullptr;
decltype(installer::SystemCalls::startRegistration) g_register = nullptr;
bool g_registrationGated = false;  // on the worker only

void Gate() {
    SetEvent(g_gateReached.Get());
    WaitForSingleObject(g_goOn.Get(), installation::kGateWaitMs);
}

int GatedExtract(const runtime::ZipComponent& component, const runtime::HeldFile& archive,
                 const runtime::OpenedFolder& folder, const std::wstring& hold, runtime::ExtractReport& report) {
    Gate();
    return g_extract(component, archive, folder, hold, report);
}

// The first entry's progress event: the first entry is written, the others are not.
bool GatedProgress(int percent) {
    if (!std::exchange(g_progressGated, true)) Gate();
    return !g_progress || g_progress(percent);
}

int ExtractGatedWithin(const runtime::ZipComponent& component, const runtime::HeldFile& archive,
                       const runtime::OpenedFolder& folder, const std::wstring& hold, runtime::ExtractReport& report) {
    g_progress = component.onProgress;
    return g_extract(runtime::ZipComponent{&GatedProgress}, archive, folder, hold, report);
}

installer::RegistrationEnd GatedRegistration(HWND owner, const std::string& program, const std::string& parameters,
                                             const std::string& folder) {
    if (!std::exchange(g_registrationGated, true)) Gate();
    return g_register(owner, program, parameters, folder);
}

int EntryOfThisEdition() {
    installer::SystemCalls calls = installer::DefaultSystemCalls();
    if (g_afterExtraction) {
        g_register = calls.startRegistration;
        calls.startRegistration = &GatedRegistration;
    } else {
        g_extract = calls.extractZip;
        calls.extractZip = g_midExtraction ? &ExtractGatedWithin : &GatedExtract;
    }
    return installer::RunInstaller(installer::CreateGlobals(payload::ThisEdition(), calls));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    g_afterExtraction = commandLine && std::strstr(commandLine, installation::kAfterExtraction) != nullptr;
    g_midExtraction = commandLine && std::strstr(commandLine, installation::kMidExtraction) != nullptr;
    g_gateReached = toolkit::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, kGateReachedEvent));
    g_goOn = toolkit::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, kGoOnEvent));
    // Without its gate the run would meet an installer that does not wait for it.
    if (!g_gateReached || !g_goOn) return 101;
    return runtime::RunProgramEntry(&EntryOfThisEdition);
}
