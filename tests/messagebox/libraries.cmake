# The installer's background picture for the installer's question and its screenshot.
target_link_libraries(test_${area} PRIVATE payload_common)
