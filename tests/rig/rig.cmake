# The test rig's own check: a test program that crashes, run through the emulator as ctest runs
# every test program, fails at once with its crash shown and is not run again. Its folder holds no
# test program of its own, so it is no test area.
add_executable(crashing_test_program ${CMAKE_CURRENT_LIST_DIR}/programs/CrashingTestProgram.cpp)
target_link_libraries(crashing_test_program PRIVATE test_support)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME rig_crash_is_shown
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/crash-check.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:crashing_test_program>)
  # A crash that waited on a dialog would wait until this ends the check.
  set_tests_properties(rig_crash_is_shown PROPERTIES TIMEOUT 120)
endif()
