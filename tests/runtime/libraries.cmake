target_link_libraries(test_${area} PRIVATE runtime)
# The programs the launch and replacing-file tests start, built beside the test program that looks
# for them there.
add_executable(held_program ${area_dir}/programs/HeldProgram.cpp)
target_include_directories(held_program PRIVATE ${CMAKE_SOURCE_DIR})
add_executable(unfinished_replacement ${area_dir}/programs/UnfinishedReplacement.cpp)
target_link_libraries(unfinished_replacement PRIVATE runtime)
add_dependencies(test_${area} held_program unfinished_replacement)
add_executable(file_access_program ${area_dir}/programs/FileAccessProgram.cpp)
target_include_directories(file_access_program PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_${area} file_access_program)
add_executable(working_folder_program ${area_dir}/programs/WorkingFolderProgram.cpp)
target_include_directories(working_folder_program PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_${area} working_folder_program)
