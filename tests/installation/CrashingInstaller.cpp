// An edition's installer that crashes right after the user answered "下次再说" to the question about
// the running application: the same entry and system calls as the shipped program
// (EditionMain.cpp), with an access violation after that answer. Under Wine such a crash ends the
// process with 5, the code of that answer itself, so only Wine's report of the crash tells the run
// that it went wrong (the rig's check of the installation runs' crash rule). The violation is
// raised, not made by a null write: the i386 emulator turns a null write into an illegal
// instruction, whose status ends the process with another code.
#include <windows.h>

#include <algorithm>

#include "installer/InstallerTexts.h"
#include "installer/ProgramEntry.h"
#include "installer/SystemCalls.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"

namespace {

decltype(installer::SystemCalls::showMessageBox) g_showMessageBox = nullptr;

int CrashAfterLater(HWND owner, const char* text, const toolkit::MessageBoxOptions& options) {
    const int answer = g_showMessageBox(owner, text, options);
    const bool asksToEndTheApplication =
        options.buttonTexts && std::find(options.buttonTexts->begin(), options.buttonTexts->end(),
                                         installer::kLaterButton) != options.buttonTexts->end();
    if (asksToEndTheApplication && answer != toolkit::kMessageBoxOk) {
        const ULONG_PTR writeToNowhere[] = {1, 0};
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 2, writeToNowhere);
    }
    return answer;
}

int EntryOfThisEdition() {
    installer::SystemCalls calls = installer::DefaultSystemCalls();
    g_showMessageBox = calls.showMessageBox;
    calls.showMessageBox = &CrashAfterLater;
    return installer::RunInstaller(installer::CreateGlobals(payload::ThisEdition(), calls));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runtime::RunProgramEntry(&EntryOfThisEdition); }
