# SPDX-License-Identifier: GPL-3.0-or-later
# A game recorded in the real window (tests/data/record-a-game.sh), replayed
# headless: it must end on the same picture and the same game as recorded.
# A recording of another version, or one cut short, stops with exit code 1.
set(dir ${WORK}/replay-check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
function(replay recording expect_rc expect_err)
  execute_process(COMMAND ${GAME} --replay ${recording} --headless --screenshot ${dir}/end.png --save-at-end ${dir}/end.sav
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL expect_rc OR NOT err MATCHES "${expect_err}")
    message(FATAL_ERROR "replay of ${recording}: exit ${rc}\n${out}${err}")
  endif()
endfunction()
replay(${DATA}/a-game.recording 0 "^$")
foreach(f end.png end.sav)
  string(REPLACE "end" "a-game" golden ${f})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${f} ${DATA}/${golden} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the replay's ${f} differs from ${DATA}/${golden}")
  endif()
endforeach()
if(NOT EXISTS ${dir}/game1.sav)
  message(FATAL_ERROR "the replay did not save the game the recording saved")
endif()

# Another release of the same format replays it to the same game; another
# format is refused.
file(READ ${DATA}/a-game.recording whole)
string(REPLACE "bytoman-recording 1 ${VERSION}" "bytoman-recording 1 0.9" other "${whole}")
file(WRITE ${dir}/other-version.recording "${other}")
file(REMOVE ${dir}/end.sav)
replay(${dir}/other-version.recording 0 "^$")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/end.sav ${DATA}/a-game.sav RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the recording of another version ended on another game")
endif()
string(REPLACE "bytoman-recording 1 ${VERSION}" "bytoman-recording 2 ${VERSION}" other "${whole}")
file(WRITE ${dir}/other-format.recording "${other}")
replay(${dir}/other-format.recording 1 "reads its recordings otherwise \\(format 2; this one replays format 1\\)")
string(REGEX REPLACE "p [0-9]+ [0-9]+ [0-9]+ [0-9]+\nend [0-9]+\n$" "" cut "${whole}")
string(REGEX REPLACE "\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n$" "\n" cut "${cut}")
file(WRITE ${dir}/cut.recording "${cut}")
replay(${dir}/cut.recording 1 "the replay stops: the recording stops after [0-9]+ readings")

# The same recording with CR LF line ends plays the same game.
string(REPLACE "\n" "\r\n" crlf "${whole}")
file(WRITE ${dir}/crlf.recording "${crlf}")
file(REMOVE ${dir}/end.png ${dir}/end.sav)
replay(${dir}/crlf.recording 0 "^$")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/end.sav ${DATA}/a-game.sav RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the CR LF recording ended on another game")
endif()

# A recording that ends the game its own way (back from the shop it ends
# in, then "Over Game") leaves the game as it stood then.
string(REGEX REPLACE "end [0-9]+\n$" "p 56531 319 200 1\np 57532 319 200 0\np 58533 560 190 1\np 59534 560 190 0\nend 59600\n"
       over "${whole}")
file(WRITE ${dir}/over.recording "${over}")
file(REMOVE ${dir}/end.sav)
replay(${dir}/over.recording 0 "^$")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/end.sav ${DATA}/a-game.sav RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the recording that ends with Over Game did not save the game it ended")
endif()

# A recording says its language: played in English, it replays in English
# with nothing remembered or asked (as `--lang en` does), unless the command
# line asks for Russian.
string(REPLACE "bytoman-recording 1 ${VERSION}\n" "bytoman-recording 1 ${VERSION} lang=en\n" english "${whole}")
file(WRITE ${dir}/english.recording "${english}")
replay(${dir}/english.recording 0 "^$")
file(RENAME ${dir}/end.png ${dir}/english.png)
execute_process(COMMAND ${GAME} --replay ${DATA}/a-game.recording --headless --lang en --screenshot ${dir}/asked.png
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/english.png ${dir}/asked.png RESULT_VARIABLE differ)
if(NOT rc EQUAL 0 OR differ)
  message(FATAL_ERROR "the English recording did not end on the English picture")
endif()
execute_process(COMMAND ${GAME} --replay ${dir}/english.recording --headless --lang ru --screenshot ${dir}/russian.png
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/russian.png ${DATA}/a-game.png RESULT_VARIABLE differ)
if(NOT rc EQUAL 0 OR differ)
  message(FATAL_ERROR "--lang ru did not replay the English recording in Russian")
endif()

# A FIFO would block the replay before it starts, waiting for a writer.
execute_process(COMMAND mkfifo ${dir}/fifo.recording)
execute_process(COMMAND ${GAME} --replay ${dir}/fifo.recording --headless TIMEOUT 20 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err STREQUAL "bytoman: cannot read ${dir}/fifo.recording: not a regular file\n")
  message(FATAL_ERROR "the replay of a FIFO: exit ${rc}\n${err}")
endif()
file(REMOVE_RECURSE ${dir})
