# The test rig's own checks, each a test program that ends badly, run through the emulator as
# ctest runs every test program (rig-check.sh): it fails at once, with what shows why, and is not
# run again. Its folder holds no test program of its own, so it is no test area.
set(rig_crash_shown "Unhandled exception: page fault" "Backtrace:"
                    "crashed (Wine reported an unhandled exception)")
# rig_program(PROGRAM): PROGRAM is built from programs/PROGRAM.cpp with the shared test main.
function(rig_program program)
  if(NOT TARGET ${program})
    add_executable(${program} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/programs/${program}.cpp)
    target_link_libraries(${program} PRIVATE test_support)
  endif()
endfunction()
# rig_check(NAME PROGRAM SHOWN...): the check NAME passes only when running PROGRAM fails and shows
# each SHOWN text.
function(rig_check name program)
  rig_program(${program})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name}
             COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rig-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:${program}> ${ARGN})
    # A crash that waited on a dialog would wait until this ends the check. Wine's debugger, under the
    # i386 emulator on a loaded machine, can take longer than the wrapper's default limit to report:
    # the limit is this check's own, less the time that ending the program's tree may take.
    set_tests_properties(${name} PROPERTIES TIMEOUT 150 ENVIRONMENT WINE_TEST_PROGRAM_LIMIT=110)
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
# So does one before the test main's first line (a static initialiser, a start that ends
# silently), and so does a run of no test at all.
rig_check(rig_end_before_main_fails EndingBeforeMainProgram "ended with 0 before its test main started")
rig_check(rig_no_test_run_fails EmptyTestProgram "[==========] 0 tests from 0 test suites ran" "ran no test")

rig_program(HangingTestProgram)
rig_program(SkippingTestProgram)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  # A program that outlives the wrapper's limit is ended with its whole tree, a child that left its
  # process group and session included, and the wrapper says which test hung; nothing of it is
  # left. The program waits for ever, so any limit shows it that leaves it time to start itself and
  # its child: two 32-bit starts, under the emulator on a loaded machine, can take more than 10 s.
  add_test(NAME rig_hang_is_ended
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/rig-hang-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:HangingTestProgram> "did not end within 40 s"
                   "it hung in Hang.StartsAChildThenWaitsForEver"
                   "--gtest_filter=Hang.TheChildSignalsThenWaitsForEver")
  set_tests_properties(rig_hang_is_ended PROPERTIES TIMEOUT 120 ENVIRONMENT WINE_TEST_PROGRAM_LIMIT=40)
  # Listed and run by ctest as an area's tests are: an area that lists no test fails in its place,
  # and its empty listing is not kept; a test that skipped itself is skipped only when its program
  # ended cleanly after it.
  set(rig_area_check sh ${CMAKE_CURRENT_LIST_DIR}/rig-area-check.sh ${CMAKE_CTEST_COMMAND}
                     ${CMAKE_CURRENT_LIST_DIR}/../ListAreaTests.cmake ${CMAKE_CROSSCOMPILING_EMULATOR})
  string(JOIN " " properties ${test_program_properties})
  add_test(NAME rig_empty_listing_fails
           COMMAND ${rig_area_check} $<TARGET_FILE:EmptyTestProgram> "${properties}" test_rig.listing=Failed)
  add_test(NAME rig_skip_needs_a_clean_end
           COMMAND ${rig_area_check} $<TARGET_FILE:SkippingTestProgram> "${properties}" Skip.Cleanly=Skipped
                   Skip.ThenEndsWithACrashStatus=Failed)
  set_tests_properties(rig_empty_listing_fails rig_skip_needs_a_clean_end PROPERTIES TIMEOUT 240)
endif()

# A start tried again hides nothing: a program without the test main that fails on its first start
# only, silently or not, with Wine's status for a failed start or not, fails; a test program's silent
# start with that status is still tried again, and passes on its second start.
add_executable(FailingOnceProgram ${CMAKE_CURRENT_LIST_DIR}/programs/FailingOnceProgram.cpp)
rig_program(SilentFirstStartTestProgram)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(rig_retry_check sh ${CMAKE_CURRENT_LIST_DIR}/rig-retry-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
  add_test(NAME rig_silent_failure_without_test_main_fails
           COMMAND ${rig_retry_check} failed 1 -- --any-program $<TARGET_FILE:FailingOnceProgram> 1)
  add_test(NAME rig_silent_start_status_without_test_main_fails
           COMMAND ${rig_retry_check} failed 1 -- --any-program $<TARGET_FILE:FailingOnceProgram> 66)
  add_test(NAME rig_start_status_after_output_fails
           COMMAND ${rig_retry_check} failed 1 "the program ran" --
                   --any-program $<TARGET_FILE:FailingOnceProgram> 66 "the program ran")
  add_test(NAME rig_silent_start_of_a_test_program_is_tried_again
           COMMAND ${rig_retry_check} passed 2 "ended with 66 before its test main started"
                   "[  PASSED  ] 1 test" -- $<TARGET_FILE:SilentFirstStartTestProgram>)
  set_tests_properties(rig_silent_failure_without_test_main_fails rig_silent_start_status_without_test_main_fails
                       rig_start_status_after_output_fails rig_silent_start_of_a_test_program_is_tried_again
                       PROPERTIES TIMEOUT 120)
  # The hang check sees a process of the program that is left under any command line: under the
  # i386 emulator, natively and Wine's start.exe.
  add_test(NAME rig_hang_check_sees_what_is_left
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rig-leftover-check.sh ${CMAKE_CURRENT_LIST_DIR}/rig-hang-check.sh
                   $<TARGET_FILE:FailingOnceProgram>)
  set_tests_properties(rig_hang_check_sees_what_is_left PROPERTIES TIMEOUT 300)
endif()
# Setup's decision about the i386 emulator is the kernel's and the registered entry's, not whether
# 32-bit Wine starts; and the test command prints both targets' summaries whatever the first did.
add_test(NAME rig_emulator_decision
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rig-emulator-decision.sh ${CMAKE_SOURCE_DIR}/scripts/i386-emulator.sh)
add_test(NAME rig_test_command_prints_both_summaries
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rig-test-command.sh ${CMAKE_SOURCE_DIR}/scripts/test.sh)
set_tests_properties(rig_emulator_decision rig_test_command_prints_both_summaries PROPERTIES TIMEOUT 120)

# A whole installation whose installer crashes after "下次再说" fails with Wine's report, though the
# crash ends it with 5, the exit code of that answer.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  get_property(rig_editions GLOBAL PROPERTY PAYLOAD_EDITIONS)
  list(GET rig_editions 0 rig_edition)
  add_test(NAME rig_installation_crash_fails
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rig-fails-showing.sh
                   "Wine reported an unhandled exception (the installer ended with 5)" "wine: Unhandled " --
                   bash ${CMAKE_SOURCE_DIR}/tests/installation/run-installation.sh keep-app ${rig_edition}
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests/installation/rig_installation_crash
                   CrashingSetup-${rig_edition}.exe)
  set_tests_properties(rig_installation_crash_fails PROPERTIES TIMEOUT 1800)
endif()

# The test command starts this before a target's tests, to learn that its programs run here.
add_executable(console_probe ${CMAKE_CURRENT_LIST_DIR}/programs/ConsoleProbe.cpp)
