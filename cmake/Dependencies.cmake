# zlib comes from Debian's libz-mingw-w64-dev; minizip is built here from the zlib sources
# that scripts/setup.sh fetches; GoogleTest from Debian's googletest sources.

find_library(ZLIB_STATIC NAMES libz.a z REQUIRED)
find_path(ZLIB_INCLUDE zlib.h REQUIRED)
add_library(zlib_static STATIC IMPORTED GLOBAL)
set_target_properties(zlib_static PROPERTIES IMPORTED_LOCATION ${ZLIB_STATIC}
                                             INTERFACE_INCLUDE_DIRECTORIES ${ZLIB_INCLUDE})

# scripts/setup.sh fetches them into $INSTALLER_DEPS_DIR, by default ~/.cache/zrl-installer.
if(DEFINED ENV{INSTALLER_DEPS_DIR})
  set(MINIZIP_DEFAULT_DIR "$ENV{INSTALLER_DEPS_DIR}/minizip")
else()
  set(MINIZIP_DEFAULT_DIR "$ENV{HOME}/.cache/zrl-installer/minizip")
endif()
set(MINIZIP_SOURCE_DIR "${MINIZIP_DEFAULT_DIR}" CACHE PATH "contrib/minizip of the zlib sources")
if(NOT EXISTS ${MINIZIP_SOURCE_DIR}/unzip.c)
  message(FATAL_ERROR "minizip sources not found in ${MINIZIP_SOURCE_DIR}: run scripts/setup.sh")
endif()
add_library(minizip STATIC
  ${MINIZIP_SOURCE_DIR}/unzip.c ${MINIZIP_SOURCE_DIR}/zip.c
  ${MINIZIP_SOURCE_DIR}/ioapi.c ${MINIZIP_SOURCE_DIR}/iowin32.c)
target_include_directories(minizip SYSTEM PUBLIC ${MINIZIP_SOURCE_DIR})
target_compile_options(minizip PRIVATE -w)
# Entry data is read in pieces of this size; the default 16 KB costs a call per 16 KB.
target_compile_definitions(minizip PRIVATE UNZ_BUFSIZE=262144)
target_link_libraries(minizip PUBLIC zlib_static)

set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest's own sources use characters outside GBK (the micro sign of <chrono>).
foreach(gtest_target gtest gtest_main gmock gmock_main)
  target_compile_options(${gtest_target} PRIVATE -fexec-charset=UTF-8)
endforeach()
