# Run by ctest before the tests, once for each listing of an area's test program (written by
# tests/CMakeLists.txt, which sets the area_* variables): lists the program's tests through the
# emulator and adds each as a test. When the listing fails (the program does not start, or crashes
# while listing, which the emulator reports whatever status Wine gave) or lists no test at all (a
# program that ended before its tests were registered), a single test in the area's place fails
# and shows the listing's output: an area whose tests cannot be listed fails, it does not vanish,
# and the other areas still run. Only a listing that names tests is kept for the next run.
function(area_listing_failed why listing errors)
  file(REMOVE "${area_listing}")
  file(WRITE "${area_listing}.failed" "The tests of ${area_program} (${area_filter}) ${why}\n${listing}\n${errors}\n")
  add_test("${area_listing_test}" sh -c "cat \"$1\"; exit 1" sh "${area_listing}.failed")
endfunction()

# The suites and tests of a listing file, as "suite.test;shown name" pairs in area_tests.
function(parse_area_listing file)
  file(STRINGS "${file}" lines)
  set(suite "")
  set(tests "")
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
      list(APPEND tests "${suite}.${test}" "${suite}.${shown}")
    endif()
  endforeach()
  set(area_tests "${tests}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${area_listing}" OR "${area_program}" IS_NEWER_THAN "${area_listing}")
  execute_process(COMMAND ${area_emulator} "${area_program}" --gtest_list_tests "--gtest_filter=${area_filter}"
                  WORKING_DIRECTORY "${area_working_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    area_listing_failed("could not be listed: ${result}" "${listing}" "${errors}")
    return()
  endif()
  file(WRITE "${area_listing}.new" "${listing}")
  parse_area_listing("${area_listing}.new")
  if(NOT area_tests)
    file(REMOVE "${area_listing}.new")
    area_listing_failed("were listed, and the listing names no test" "${listing}" "${errors}")
    return()
  endif()
  file(REMOVE "${area_listing}.failed")
  file(RENAME "${area_listing}.new" "${area_listing}")
else()
  parse_area_listing("${area_listing}")
endif()

# The wrapper ends a program that hangs, with its whole process tree, before ctest's own timeout
# would end the wrapper alone.
set(properties ${area_properties})
list(FIND properties TIMEOUT at)
if(at GREATER -1)
  math(EXPR at "${at} + 1")
  list(GET properties ${at} timeout)
  math(EXPR limit "${timeout} - 10")
  list(APPEND properties ENVIRONMENT "WINE_TEST_PROGRAM_LIMIT=${limit}")
endif()
while(area_tests)
  list(POP_FRONT area_tests test shown)
  add_test("${shown}" ${area_emulator} "${area_program}" "--gtest_filter=${test}")
  # The wrapper says a test skipped itself only when its program also passed.
  set_tests_properties("${shown}" PROPERTIES WORKING_DIRECTORY "${area_working_dir}"
                       SKIP_REGULAR_EXPRESSION "wine-test-program: the test skipped itself" ${properties})
endwhile()
