# The test rig's own checks, each a test program that ends badly, run through the emulator as
# ctest runs every test program (rig-check.sh): it fails at once, with what shows why, and is not
# run again. Its folder holds no test program of its own, so it is no test area.
add_executable(crashing_test_program ${CMAKE_CURRENT_LIST_DIR}/programs/CrashingTestProgram.cpp)
target_link_libraries(crashing_test_program PRIVATE test_support)
add_executable(silently_ending_test_program ${CMAKE_CURRENT_LIST_DIR}/programs/SilentlyEndingTestProgram.cpp)
target_link_libraries(silently_ending_test_program PRIVATE test_support)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  # A crash shows its backtrace.
  add_test(NAME rig_crash_is_shown
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/rig-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:crashing_test_program> "zrl-test-program: started"
                   "[ RUN      ] DeliberateCrash.WritesThroughANullPointer" "Unhandled exception: page fault"
                   "Backtrace:")
  # A crash can end with status 0 under Wine; an end with 0 before the test main returned fails.
  add_test(NAME rig_silent_end_fails
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/rig-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:silently_ending_test_program>
                   "[ RUN      ] SilentEnd.EndsTheProcessWithZeroInTheMiddleOfATest"
                   "ended with 0 before its test main returned")
  # A crash that waited on a dialog would wait until this ends the check.
  set_tests_properties(rig_crash_is_shown rig_silent_end_fails PROPERTIES TIMEOUT 120)
endif()
