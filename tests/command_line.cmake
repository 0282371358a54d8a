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
# A save folder that is not there would fail every save: refused at the start.
run(2 "^$" "^bytoman: '--save-dir' ${CMAKE_CURRENT_LIST_DIR}/no-such-folder: no such folder\n$"
    --save-dir ${CMAKE_CURRENT_LIST_DIR}/no-such-folder)
run(2 "^$" "^bytoman: '--save-dir' ${CMAKE_CURRENT_LIST_FILE}: not a folder\n$" --save-dir ${CMAKE_CURRENT_LIST_FILE})

# Help that never reached its reader is a failure, said on stderr.
function(run_shell expect_rc expect_err script)
  execute_process(COMMAND sh -c "${script}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  if(NOT rc EQUAL expect_rc OR NOT err MATCHES "${expect_err}")
    message(FATAL_ERROR "${script}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()
run_shell(1 "^bytoman: cannot write to the standard output: No space left on device\n$" "'${GAME}' --help >/dev/full")
run_shell(1 "^bytoman: cannot write to the standard output: Bad file descriptor\n$" "'${GAME}' --version >&-")
# No data folder to keep the saves in: said, not the working folder instead.
run_shell(2 "^bytoman: '--user-saves' finds no data folder: set HOME or XDG_DATA_HOME\n$"
          "env -u HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY '${GAME}' --user-saves")

# No display, or one named that does not answer: one line says so, and
# the game is not started (it would add that its graphics never opened).
run(1 "^$" "^bytoman: no display: start it from a desktop session, or set DISPLAY\n$")
# (A desktop session names its runtime folder, where Wayland's library looks
# for its socket. A socket's path has a limit a deep build folder passes, and
# the library then says so itself: the folder is a short one of its own.)
execute_process(COMMAND mktemp -d /tmp/bytoman-run.XXXXXX OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY DISPLAY=:9873 XDG_RUNTIME_DIR=${runtime} ${GAME}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
file(REMOVE_RECURSE ${runtime})
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^bytoman: no display answers at DISPLAY=:9873: is its server running\\?\n$")
  message(FATAL_ERROR "a display that does not answer: exit ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
