# SPDX-License-Identifier: GPL-3.0-or-later
# With --speak, a headless replay writes what the player would have heard,
# a line each: the main screen whole as the game starts (the centre, then
# the panel, each value after its label), then the entry the pointer comes
# to, the shop as it opens, and after the 2400 modem is bought (125$) the
# panel's rows that changed. Without it, nothing.
set(dir ${WORK}/speak-check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
foreach(speak "" "--speak")
  execute_process(COMMAND ${GAME} --replay ${DATA}/a-game.recording --headless ${speak}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "replay ${speak}: exit ${rc}\n${err}")
  endif()
  if(speak STREQUAL "" AND NOT out STREQUAL "")
    message(FATAL_ERROR "a replay without --speak wrote:\n${out}")
  endif()
endforeach()
string(REPLACE "\n" ";" lines "${out}")
list(GET lines 0 first)
if(NOT first MATCHES "^Байтоман\\. Bytoman\\. New Game\\. .* Следующий день\\. ЖЕЛЕЗО, СОФТ, СТАТУС\\. Процессор: 286\\. .*Кол-во денег: 8000\\$")
  message(FATAL_ERROR "the first line is not the main screen of a new game:\n${first}")
endif()
list(FIND lines "PC" onTheEntry)
math(EXPR next "${onTheEntry} + 1")
list(GET lines ${next} shop)
if(onTheEntry LESS 0 OR NOT shop MATCHES "^PC\\. Процессор\\. Винчестер\\. Память\\.")
  message(FATAL_ERROR "no \"PC\" then the shop's buttons:\n${out}")
endif()
if(NOT out MATCHES "\\. Модем: 2400 kb\\. Кол-во денег: 7875\\$\n")
  message(FATAL_ERROR "the modem bought, the panel's new rows are not said:\n${out}")
endif()
