# Run by ctest before the tests, once for each listing of an area's test program (written by
# tests/CMakeLists.txt, which sets the area_* variables): lists the program's tests through the
# emulator and adds each as a test. When the listing fails (the program does not start, or crashes
# while listing, which the emulator reports whatever status Wine gave), a single test in the
# area's place fails and shows the listing's output: an area whose tests cannot be listed fails,
# it does not vanish, and the other areas still run.
if(NOT EXISTS "${area_listing}" OR "${area_program}" IS_NEWER_THAN "${area_listing}")
  execute_process(COMMAND ${area_emulator} "${area_program}" --gtest_list_tests "--gtest_filter=${area_filter}"
                  WORKING_DIRECTORY "${area_working_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${area_listing}")
    file(WRITE "${area_listing}.failed"
         "The tests of ${area_program} (${area_filter}) could not be listed: ${result}\n${listing}\n${errors}\n")
    add_test("${area_listing_test}" sh -c "cat \"$1\"; exit 1" sh "${area_listing}.failed")
    return()
  endif()
  file(REMOVE "${area_listing}.failed")
  file(WRITE "${area_listing}" "${listing}")
endif()
file(STRINGS "${area_listing}" lines)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)( +#.*)?$")
    set(test "${CMAKE_MATCH_1}")
    set(shown "${test}")
    # A parameter without a name of its own is shown by its value where the value reads as a name.
    if(line MATCHES "/[0-9]+ +# GetParam\\(\\) = ([A-Za-z0-9_.+-]+)$")
      string(REGEX REPLACE "/[0-9]+$" "/${CMAKE_MATCH_1}" shown "${test}")
    endif()
    add_test("${suite}.${shown}" ${area_emulator} "${area_program}" "--gtest_filter=${suite}.${test}")
    set_tests_properties("${suite}.${shown}" PROPERTIES WORKING_DIRECTORY "${area_working_dir}"
                         SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ${area_properties})
  endif()
endforeach()
