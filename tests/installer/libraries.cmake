# The installer's logic with both editions' payload (no edition program), the runtime layer, and
# the waiting program of the runtime tests, which the process tests end, and the one that tells
# where it was started.
target_link_libraries(test_${area} PRIVATE installer_logic runtime payload_common payload_14_5_0_1 payload_14_0_0_4)
add_dependencies(test_${area} held_program working_folder_program)
