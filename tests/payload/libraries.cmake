# Both editions' payload, minizip to read the archives back, and the built programs to read their
# version blocks and manifests from.
target_link_libraries(test_${area} PRIVATE payload_common payload_14_5_0_1 payload_14_0_0_4 minizip version advapi32)
add_dependencies(test_${area} installer_14_5_0_1 installer_14_0_0_4)
file(RELATIVE_PATH installer_folder ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_BINARY_DIR}/installer)
target_compile_definitions(test_${area} PRIVATE "INSTALLER_FOLDER_FROM_TESTS=L\"${installer_folder}\"")
