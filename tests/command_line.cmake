# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop program with options that end it before any window.
function(run expect_rc expect_out expect_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${GAME} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL expect_rc OR NOT out MATCHES "${expect_out}" OR NOT err MATCHES "${expect_err}")
    message(FATAL_ERROR "bytoman ${ARGN}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()
run(0 "^Usage: bytoman \\[OPTION\\]" "^$" --help)
run(0 "^bytoman ${VERSION}\n$" "^$" --version)
run(2 "^$" "^bytoman: unknown option '--bogus'\nTry 'bytoman --help'.\n$" --bogus)
run(2 "^$" "^bytoman: '0' is no scale" --scale 0)
