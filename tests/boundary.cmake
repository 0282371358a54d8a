# SPDX-License-Identifier: GPL-3.0-or-later
# The boundary the compiler keeps: compiled as a game file is (with
# src/platform/forbidden.h force-included), every marked line of
# forbidden_calls.cpp fails on a poisoned name, and a game file that
# includes every standard header and every header of the game compiles.
cmake_minimum_required(VERSION 3.20)
set(poison -std=c++20 -fsyntax-only -I${SOURCE}/src -include ${SOURCE}/src/platform/forbidden.h)

set(probe ${SOURCE}/tests/boundary/forbidden_calls.cpp)
execute_process(COMMAND ${CXX} ${poison} -fmax-errors=0 ${probe} RESULT_VARIABLE rc ERROR_VARIABLE err)
file(STRINGS ${probe} lines)
set(number 0)
set(missed "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "// forbidden: (.*)$")
    set(group ${CMAKE_MATCH_1})
    if(NOT err MATCHES "forbidden_calls.cpp:${number}:[0-9]+: error: attempt to use poisoned")
      string(APPEND missed "  line ${number} (${group}) compiles:${line}\n")
    endif()
  endif()
endforeach()
if(rc EQUAL 0 OR missed)
  message(FATAL_ERROR "forbidden calls that a game file may make:\n${missed}")
endif()

# Every standard header (but <csetjmp> and <csignal>, which hold nothing else)
# and every header of the game's own layers.
set(clean "// a game file that reaches past nothing\n")
foreach(h algorithm any array atomic barrier bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
          climits clocale cmath codecvt compare complex concepts condition_variable coroutine cstdarg cstddef
          cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception filesystem forward_list
          fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
          list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
          ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
          stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex
          typeinfo unordered_map unordered_set utility valarray variant vector version)
  string(APPEND clean "#include <${h}>\n")
endforeach()
file(GLOB_RECURSE game_headers RELATIVE ${SOURCE}/src
     ${SOURCE}/src/text/*.h ${SOURCE}/src/rules/*.h ${SOURCE}/src/ui/*.h ${SOURCE}/src/screens/*.h
     ${SOURCE}/src/save/*.h ${SOURCE}/src/game/*.h)
foreach(h ${game_headers})
  string(APPEND clean "#include \"${h}\"\n")
endforeach()
string(APPEND clean "int main() { std::vector<int> v{3, 1}; std::ranges::sort(v); return v[0] == 1 ? 0 : 1; }\n")
file(WRITE ${WORK}/clean_game_file.cpp "${clean}")
execute_process(COMMAND ${CXX} ${poison} ${WORK}/clean_game_file.cpp RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a game file that reaches past nothing does not compile:\n${err}")
endif()
