/*
 * Gives each installer test a fresh installer over faked system calls and the real start-up
 * window. SetUp starts the toolkit, clears the fake world and registers the new installer, and
 * TearDown undoes this in reverse order. Open loads the window, Click and CloseWindow drive it,
 * and RunWorker runs the routine that a start press left in the world. RunWorker must therefore
 * follow a press that started a worker.
 */
#include "tests/installer/InstallerFixture.h"

#include "installer/MainWindow.h"
#include "installer/InstallFlow.h"
#include "runtime/StartupWindow.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Worker.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace installer_tests {

using installer::Installer;

const payload::Edition& InstallerFixture::edition() { return payload::Edition14_5_0_1(); }

void InstallerFixture::SetUp() {
    toolkit::InitToolkit();
    // The world is cleared before the installer is built, so nothing recorded by the previous test
    // carries into this one.
    ResetWorld();
    installer = std::make_unique<Installer>(edition(), FakeSystemCalls());
    // The animations' frames are presented as usual; only their pauses are left out.
    installer->mainHost.animationSeams.sleep = [](DWORD) {};
    // TearDown clears this registration before it frees the object, so nothing is left pointing at
    // a destroyed installer.
    installer::UseInstaller(installer.get());
}

void InstallerFixture::TearDown() {
    // A test may leave the window open. It is destroyed and the queue pumped while the installer
    // still exists, so the last messages still find it.
    if (const HWND open = runtime::StartupWindowHandle()) DestroyWindow(open);
    testing_support::PumpMessages();
    installer::UseInstaller(nullptr);
    installer.reset();
}

void InstallerFixture::Open() {
    ASSERT_TRUE(runtime::LoadStartupWindow(installer::StartupWindowTemplate(edition())));
    window = runtime::StartupWindowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(installer->mainHost.IsAttached());
}

void InstallerFixture::Click(installer::ButtonSlot slot, int kind) {
    installer::OnElementClick(window, installer->buttons[slot].GetHandle(), 0, 0, kind);
}

void InstallerFixture::RunWorker() {
    FakeWorld& world = World();
    ASSERT_NE(world.routine, nullptr) << "no worker was started";
    // std::exchange clears the stored routine, so a second RunWorker with no new start fails the
    // assertion above instead of running the same routine again.
    const runtime::ThreadRoutine routine = std::exchange(world.routine, nullptr);
    testing_support::RunOnWorker([&] { routine(world.parameter); });
    testing_support::PumpMessages();
}

void InstallerFixture::InstallInto(const std::string& directory) {
    Open();
    installer->dirEditBox.Text(directory);
    Click(installer::kStartButton);
    RunWorker();
}

bool InstallerFixture::CloseWindow() {
    SendMessageW(window, WM_CLOSE, 0, 0);
    testing_support::PumpMessages();
    // IsWindow on the old handle tells whether WM_CLOSE led to destruction; a handler that refuses
    // the close leaves the result false.
    return !IsWindow(window);
}

bool InstallerFixture::InputsVisible() {
    // Visible() is compared with 1 rather than tested for truth, so any other non-zero value
    // counts as not visible.
    return installer->dirLabel.Visible() == 1 && installer->dirEditBox.Visible() == 1 &&
           installer->buttons[installer::kStartButton].Visible() == 1 &&
           installer->buttons[installer::kBrowseButton].Visible() == 1;
}

}  // namespace installer_tests
