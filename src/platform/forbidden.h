// SPDX-License-Identifier: GPL-3.0-or-later
// Force-included into every file of the game (game/, screens/, ui/, save/,
// text/): the game sees the machine only through src/platform, so what would
// reach past it fails the compile of the file that tries. The standard
// headers the game and the platform's headers use are read first, so that
// only the game's own code meets the poisoned names.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdio.h>
#include <stdlib.h>
#include <deque>
#include <functional>
#include <initializer_list>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Windows and events: SDL belongs to the platform's backend.
#pragma GCC poison SDL_Init SDL_Quit SDL_Window SDL_Renderer SDL_Surface SDL_Event SDL_PollEvent SDL_GetTicks
// Files: the platform's file service reads and writes them.
#pragma GCC poison FILE fopen freopen fdopen open openat creat rename renameat unlink unlinkat mkstemp fsync
#pragma GCC poison ifstream ofstream fstream filesystem
// The process and its environment: the game ends by unwinding to start-up.
#pragma GCC poison exit _exit _Exit quick_exit atexit system popen fork execv execvp execl
#pragma GCC poison getenv secure_getenv setenv putenv unsetenv environ
#pragma GCC poison setjmp longjmp
