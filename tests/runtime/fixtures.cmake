# The link cases of the ZIP extraction tests need links that only the host side can make.
add_test(NAME runtime_links_make COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test-links.sh make)
add_test(NAME runtime_links_remove COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test-links.sh remove)
set_tests_properties(runtime_links_make PROPERTIES FIXTURES_SETUP runtime_links)
set_tests_properties(runtime_links_remove PROPERTIES FIXTURES_CLEANUP runtime_links)
set(area_fixtures runtime_links)
