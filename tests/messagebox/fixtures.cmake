# The test display has no window manager, yet Wine treats every activated window as managed and
# waits two seconds for a window manager each time one is hidden: every box closing would wait.
# The message box tests' own program is made unmanaged before they run.
add_test(NAME messagebox_unmanaged
         COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --any-program reg add "HKCU\\Software\\Wine\\AppDefaults\\test_messagebox.exe\\X11 Driver"
                 /v Managed /d N /f)
set_tests_properties(messagebox_unmanaged PROPERTIES FIXTURES_SETUP messagebox_unmanaged)
set(area_fixtures messagebox_unmanaged)
