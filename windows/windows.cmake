# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-compiled with MinGW-w64 (windows/toolchain.cmake):
# the game in a window of the Win32 API, its files through it, PNG over
# zlib; the suite cross-compiled to run under Wine. scripts/build-windows
# gives it the font tool and the icon made on the build machine.
enable_language(RC)
find_package(ZLIB REQUIRED)
set(BYTOMAN_ICON "" CACHE FILEPATH "bytoman.ico, drawn by icongen on the build machine")
if(NOT EXISTS "${BYTOMAN_ICON}")
  message(FATAL_ERROR "The Windows build needs -DBYTOMAN_ICON=path/to/bytoman.ico")
endif()
# Windows' own protections: address randomisation, no executable data; and
# the compiler's, as the Linux package has them: a guard on the stack and
# fortified calls (libssp's, linked in). Built the same twice: no link time
# in the header, no build folder in the program.
add_compile_options(-fstack-protector-strong "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va -Wl,--tsaware
  -Wl,--no-insert-timestamp)

add_library(bytoman_png STATIC src/backends/png/png_zlib.cpp src/backends/png/png_frame.cpp)
target_link_libraries(bytoman_png PUBLIC bytoman_platform ZLIB::ZLIB)

add_library(bytoman_win32 STATIC src/backends/win32/win32_backend.cpp src/backends/win32/win32_window.cpp
  src/backends/win32/win32_console.cpp src/backends/win32/win32_input.cpp src/backends/win32/win32_pads.cpp
  src/backends/win32/win32_voice.cpp)
target_link_libraries(bytoman_win32 PUBLIC bytoman_window_kit bytoman_host_files user32 gdi32 winmm shell32 ole32 sapi)

add_library(bytoman_options STATIC src/desktop/option_table.cpp)
target_include_directories(bytoman_options PUBLIC src)
target_link_libraries(bytoman_options PUBLIC bytoman_game)  # the languages' table
add_library(bytoman_desktop STATIC src/desktop/command_line.cpp src/desktop/screenshot.cpp src/desktop/settings.cpp
  src/desktop/named_files.cpp
  src/desktop/folders_windows.cpp)
target_link_libraries(bytoman_desktop PUBLIC bytoman_png bytoman_options shell32 ole32)

configure_file(windows/bytoman.manifest.in ${CMAKE_BINARY_DIR}/windows/bytoman.manifest @ONLY)
configure_file(windows/bytoman.rc.in ${CMAKE_BINARY_DIR}/windows/bytoman.rc @ONLY)
add_executable(bytoman WIN32 src/desktop/main.cpp ${CMAKE_BINARY_DIR}/windows/bytoman.rc)
target_link_libraries(bytoman PRIVATE bytoman_desktop bytoman_game bytoman_win32 bytoman_recording)
target_compile_definitions(bytoman PRIVATE BYTOMAN_VERSION="${PROJECT_VERSION}")
# A windowed program: no console window opens beside it. Shipped stripped.
target_link_options(bytoman PRIVATE -mwindows $<$<CONFIG:Release>:-s>)

add_library(bytoman_scenes STATIC tools/scenes/scenes.cpp tools/scenes/standing_settings.cpp)
target_include_directories(bytoman_scenes PUBLIC ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR})
target_link_libraries(bytoman_scenes PUBLIC bytoman_game bytoman_headless bytoman_png bytoman_host_files)

if(BYTOMAN_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
