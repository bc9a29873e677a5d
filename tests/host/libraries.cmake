# The installer's background picture for attaching the installer's way.
target_link_libraries(test_${area} PRIVATE payload_common)
# A program whose hosts and elements have static storage and are still attached when it ends: it
# says that every static object went, and exits with 0, only when they did.
add_executable(static_host_program ${area_dir}/programs/StaticHostProgram.cpp)
target_link_libraries(static_host_program PRIVATE toolkit)
target_include_directories(static_host_program PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_${area} static_host_program)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME host_static_objects_at_exit
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/support/passes-showing.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:static_host_program> "every static object went")
  set_tests_properties(host_static_objects_at_exit PROPERTIES TIMEOUT 60)
endif()
