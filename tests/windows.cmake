# SPDX-License-Identifier: GPL-3.0-or-later
# The suite on Windows: the same tests, cross-compiled with GoogleTest's
# own sources (Debian's libgtest-dev ships them) and run under Wine, each in
# its own process as on Linux. What needs Linux itself (SDL, POSIX owners
# and devices, the Debian package) is marked so in the tests.
set(GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
add_subdirectory(${GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(bytoman_testkit STATIC testkit/game_fixture.cpp testkit/screen_checks.cpp testkit/text_fit.cpp)
target_include_directories(bytoman_testkit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bytoman_testkit PUBLIC bytoman_scenes gtest)
# The data as Windows finds it: the Linux folders through Wine's Z: drive.
target_compile_definitions(bytoman_testkit PUBLIC
  BYTOMAN_TEST_DATA="Z:${CMAKE_CURRENT_SOURCE_DIR}/data"
  BYTOMAN_SCREENS="Z:${CMAKE_SOURCE_DIR}/docs/screens"
  BYTOMAN_BITMAP_FONT="Z:${BITMAP_FONT}")

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
add_executable(bytoman_tests ${TEST_SOURCES} testkit/test_main.cpp)
target_link_libraries(bytoman_tests PRIVATE bytoman_testkit bytoman_scenes bytoman_desktop bytoman_win32
  bytoman_recording ZLIB::ZLIB gtest)

# Its own code unoptimised, as on Linux: the game it calls is optimised.
target_compile_options(bytoman_tests PRIVATE -O0 -U_FORTIFY_SOURCE)

include(GoogleTest)
# Found when ctest runs, under Wine: the build itself needs no Wine.
gtest_discover_tests(bytoman_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)

# The program itself under Wine in a virtual display (tests/windows/run):
# what the window shows, read back by a program beside it.
add_executable(window_check windows/window_check.cpp)
target_link_libraries(window_check PRIVATE bytoman_png bytoman_win32 gdi32 user32)
