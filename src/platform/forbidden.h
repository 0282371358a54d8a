// SPDX-License-Identifier: GPL-3.0-or-later
// Force-included into every file of the game (text/, rules/, ui/,
// screens/, save/, game/): the game sees the machine only through
// src/platform, so what would reach past it fails the compile of the file
// that tries. The standard headers that declare or use the poisoned names
// are read first, so that only the game's own code meets them; every other
// standard header may still be included (tests/boundary compiles them all).
// The game's files get it as a precompiled header.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <forward_list>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iostream>
#include <istream>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <shared_mutex>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>
// Not in every standard library yet (the browser build's has neither).
#if __has_include(<barrier>)
#include <barrier>
#endif
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

// Windows and events: SDL belongs to the backends.
#pragma GCC poison SDL_Init SDL_Quit SDL_Window SDL_Renderer SDL_Surface SDL_Event SDL_PollEvent SDL_GetTicks
// The console: the run-time's console service (platform.h) prints the few
// lines the game prints.
#pragma GCC poison printf fprintf vprintf vfprintf puts fputs putchar scanf fscanf getchar gets fgets perror
#pragma GCC poison cout cerr clog cin wcout wcerr wclog wcin
// Files and folders: the platform's file service reads and writes them.
#pragma GCC poison FILE fopen freopen fdopen tmpfile open openat creat read write pread pwrite lseek
#pragma GCC poison rename renameat remove unlink unlinkat mkstemp fsync truncate ftruncate
#pragma GCC poison mkdir rmdir chdir opendir readdir ifstream ofstream fstream filebuf filesystem
// The process and its environment: the game ends by unwinding to start-up.
#pragma GCC poison exit _exit _Exit quick_exit atexit abort system popen fork execv execvp execl kill raise
#pragma GCC poison getenv secure_getenv setenv putenv unsetenv environ
#pragma GCC poison setjmp longjmp
// Time: the game waits through Delay and the mouse service, and knows no clock.
#pragma GCC poison sleep usleep nanosleep sleep_for sleep_until this_thread
#pragma GCC poison time clock gettimeofday clock_gettime steady_clock system_clock high_resolution_clock
// Chance: the game has none of its own.
#pragma GCC poison rand srand random srandom drand48 random_device
