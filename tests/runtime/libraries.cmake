target_link_libraries(test_${area} PRIVATE runtime)
# The program the launch tests start, built beside the test program that looks for it there.
add_executable(held_program ${area_dir}/programs/HeldProgram.cpp)
target_include_directories(held_program PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_${area} held_program)
