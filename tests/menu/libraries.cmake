# The installer's background picture for attaching the installer's way.
target_link_libraries(test_${area} PRIVATE payload_common)
