# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.20)
# Every file the README, docs/ and the code's comments name is there: a
# path from the top (src/ui/dialogs.cpp), one inside src/ (ui/dialogs.cpp),
# or a file's own name (dialogs.cpp), each as it is written.
file(GLOB_RECURSE everything RELATIVE ${SOURCE} LIST_DIRECTORIES true
  ${SOURCE}/src/* ${SOURCE}/tests/* ${SOURCE}/tools/* ${SOURCE}/docs/* ${SOURCE}/web/* ${SOURCE}/scripts/*
  ${SOURCE}/bench/* ${SOURCE}/data/* ${SOURCE}/windows/* ${SOURCE}/.ci/*)
set(names "")
foreach(f ${everything})
  get_filename_component(name "${f}" NAME)
  list(APPEND names "${name}")
endforeach()
file(GLOB_RECURSE code RELATIVE ${SOURCE} ${SOURCE}/src/*.h ${SOURCE}/src/*.cpp ${SOURCE}/tests/*.cpp
  ${SOURCE}/tests/*.h ${SOURCE}/tests/*.cmake ${SOURCE}/tests/*.sh ${SOURCE}/tests/*.mjs ${SOURCE}/tools/*.cpp
  ${SOURCE}/tools/*.h ${SOURCE}/web/*.js ${SOURCE}/web/*.cmake ${SOURCE}/scripts/* ${SOURCE}/bench/*
  ${SOURCE}/windows/*.cmake ${SOURCE}/CMakeLists.txt)
set(readers README.md CHANGELOG.md)
file(GLOB docs RELATIVE ${SOURCE} ${SOURCE}/docs/*.md)
list(APPEND readers ${docs} ${code})
set(tops "src|tests|tools|docs|web|scripts|bench|data|windows")
set(layers "platform|backends|text|rules|ui|screens|save|game|desktop")
set(kinds "cpp|h|mjs|js|cmake|sh|md|css|html|in|txt")
set(missing "")
foreach(f ${readers})
  if(f MATCHES "/(node_modules|build)" OR f MATCHES "named_paths.cmake$")
    continue()
  endif()
  file(READ ${SOURCE}/${f} text)
  # A Markdown link's brackets would join CMake's list items.
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REGEX MATCHALL "[A-Za-z0-9_./-]+\\.(${kinds})[^A-Za-z0-9_]" found "${text}")
  foreach(token ${found})
    string(REGEX REPLACE ".$" "" token "${token}")
    string(REGEX REPLACE "^[./]+" "" token "${token}")
    get_filename_component(folder "${f}" DIRECTORY)
    string(FIND "${text}" "}/${token}" made)
    if(made GREATER -1)
      continue()  # a file the build or the test makes, under a folder of its own
    elseif(EXISTS "${SOURCE}/${folder}/${token}")
      continue()  # beside the file that names it
    elseif(token MATCHES "^(${tops})/")
      set(there ${SOURCE}/${token})
    elseif(token MATCHES "^(${layers})/")
      set(there ${SOURCE}/src/${token})
    elseif(NOT token MATCHES "/")
      if(NOT token MATCHES "^[a-z][a-z0-9_]*_[a-z0-9_]+\\.(cpp|h)$")
        continue()  # a file of another program's, or a name made up
      endif()
      list(FIND names "${token}" at)
      if(at GREATER -1)
        continue()
      endif()
      set(there "")
    else()
      continue()
    endif()
    if(there STREQUAL "" OR NOT EXISTS "${there}")
      string(APPEND missing "  ${f} names ${token}\n")
    endif()
  endforeach()
endforeach()
if(missing)
  message(FATAL_ERROR "files named that are not there:\n${missing}")
endif()
