# The test rig's own checks, each a test program that ends badly, run through the emulator as
# ctest runs every test program (rig-check.sh): it fails at once, with what shows why, and is not
# run again. Its folder holds no test program of its own, so it is no test area.
set(rig_crash_shown "Unhandled exception: page fault" "Backtrace:"
                    "crashed (Wine reported an unhandled exception)")
# rig_check(NAME PROGRAM SHOWN...): PROGRAM is built from programs/PROGRAM.cpp with the shared test
# main, and the check NAME passes only when running it fails and shows each SHOWN text.
function(rig_check name program)
  if(NOT TARGET ${program})
    add_executable(${program} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/programs/${program}.cpp)
    target_link_libraries(${program} PRIVATE test_support)
  endif()
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name}
             COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rig-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:${program}> ${ARGN})
    # A crash that waited on a dialog would wait until this ends the check.
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# A crash in a test shows its backtrace.
rig_check(rig_crash_is_shown CrashingTestProgram "zrl-test-program: started"
          "[ RUN      ] DeliberateCrash.WritesThroughANullPointer" ${rig_crash_shown})
# A crash can end with status 0 under Wine: one before the test main's first line, and one after
# its last line, fail all the same.
rig_check(rig_crash_before_main_fails CrashingBeforeMainProgram ${rig_crash_shown})
rig_check(rig_crash_after_main_fails CrashingAfterMainProgram "[  PASSED  ] 1 test"
          "zrl-test-program: ended with 0" ${rig_crash_shown})
# An end with 0 before the test main returned fails.
rig_check(rig_silent_end_fails SilentlyEndingTestProgram
          "[ RUN      ] SilentEnd.EndsTheProcessWithZeroInTheMiddleOfATest"
          "ended with 0 before its test main returned")

# The test command starts this before a target's tests, to learn that its programs run here.
add_executable(console_probe ${CMAKE_CURRENT_LIST_DIR}/programs/ConsoleProbe.cpp)
