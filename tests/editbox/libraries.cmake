# The recording test window of the host tests, for a box on an attached host.
target_sources(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/tests/host/HostTestWindow.cpp)
