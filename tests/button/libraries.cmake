# The buttons are driven through a real attached host, the one the input tests use.
target_sources(test_${area} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/host/InputHost.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/host/HostTestWindow.cpp)
