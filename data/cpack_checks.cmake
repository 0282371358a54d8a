# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it packages: the run-time packages of the Debian
# package come from dpkg-shlibdeps (dpkg-dev), which needs `file`; without
# either cpack would make a package that depends on nothing.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool dpkg-shlibdeps file)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      message(FATAL_ERROR "bytoman: the Debian package needs ${tool} to find its run-time packages: "
                          "install dpkg-dev and file (scripts/package does), then package again")
    endif()
  endforeach()
endif()
