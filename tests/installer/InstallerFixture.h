#pragma once
// An installer on the real start-up window and toolkit, with the system calls faked (FakeSystem):
// Open loads the window as the program does, Click presses a button the way the host reports it,
// RunWorker runs the thread the start press asked for while this thread answers the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "installer/Installer.h"
#include "tests/installer/FakeSystem.h"

namespace installer_tests {

class InstallerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the start-up window (its created event runs inside); asserts that it is there.
    void Open();
    void Click(installer::ButtonSlot slot, int kind = 2);
    // Runs the started worker to its end and handles what it posted.
    void RunWorker();
    // Open, a start press with the directory typed into the box, and the worker.
    void InstallInto(const std::string& directory);
    // WM_CLOSE as the caption's close button sends it; true when the window is gone afterwards.
    bool CloseWindow();
    bool InputsVisible();

    const payload::Edition& edition();
    std::unique_ptr<installer::Installer> installer;
    HWND window = nullptr;
};

}  // namespace installer_tests
