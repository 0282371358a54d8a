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

# What the program needs of Windows: its known folders, and a resource
# with the manifest and the icon.
set(DESKTOP_SYSTEM_SOURCES src/desktop/folders_windows.cpp)
set(DESKTOP_SYSTEM_LIBRARIES shell32 ole32)
set(DESKTOP_WINDOW bytoman_win32)
configure_file(windows/bytoman.manifest.in ${CMAKE_BINARY_DIR}/windows/bytoman.manifest @ONLY)
configure_file(windows/bytoman.rc.in ${CMAKE_BINARY_DIR}/windows/bytoman.rc @ONLY)
set(PROGRAM_KIND WIN32)
set(PROGRAM_SOURCES ${CMAKE_BINARY_DIR}/windows/bytoman.rc)
