# SPDX-License-Identifier: GPL-3.0-or-later
# With --speak, a headless replay writes what the player would have heard,
# a line each: the main screen whole as the game starts (the centre, then
# the panel, each value after its label, the dollars as words, then the
# keys), then the entry the pointer comes to with its place, the shop as it
# opens, and after the 2400 modem is bought (125$) the panel's rows that
# changed. Each return to the main screen is its name and what changed, a
# load is said as one, a sentence the game broke over two lines is whole.
# Without it, nothing.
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
if(NOT first MATCHES "^Байтоман\\. Bytoman\\. New Game\\. .* Следующий день\\. ЖЕЛЕЗО, СОФТ, СТАТУС\\. Процессор: 286\\. .*Кол-во денег: 8000 долларов\\. .*Клавиши ведут по кнопкам с удобствами \\(comforts\\)\\.")
  message(FATAL_ERROR "the first line is not the main screen of a new game:\n${first}")
endif()
list(FIND lines "PC, 6 из 12" onTheEntry)
math(EXPR next "${onTheEntry} + 1")
list(GET lines ${next} shop)
if(onTheEntry LESS 0 OR NOT shop MATCHES "^PC\\. Процессор\\. Винчестер\\. Память\\.")
  message(FATAL_ERROR "no \"PC, 6 из 12\" then the shop's buttons:\n${out}")
endif()
if(NOT out MATCHES "\\. Модем: 2400 килобит\\. Кол-во денег: 7875 долларов\n")
  message(FATAL_ERROR "the modem bought, the panel's new rows are not said:\n${out}")
endif()
if(NOT out MATCHES "\nИгра загружена: game1\\.sav\nБайтоман\\. Модем: 2400 килобит в секунду\\. Кол-во денег: 2155 долларов\\. Веселость: 85%\n")
  message(FATAL_ERROR "the load is not said as a load, then the rows it changed:\n${out}")
endif()
if(NOT out MATCHES "хотите проиграть 2 час\\?")
  message(FATAL_ERROR "the game club's question is said broken at its line's end:\n${out}")
endif()
list(SUBLIST lines 1 -1 rest)
foreach(line IN LISTS rest)
  string(LENGTH "${line}" length)
  if(line MATCHES "^Байтоман\\." AND length GREATER 200)
    message(FATAL_ERROR "a return to the main screen says it all again:\n${line}")
  endif()
endforeach()

# A whole game played by keys alone, in English, with the comforts: the same
# rules in the other language, and a save and a load by keys said as such.
execute_process(COMMAND ${GAME} --replay ${DATA}/keys-en.recording --headless --speak
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE en ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "the English replay: exit ${rc}\n${err}")
endif()
if(NOT en MATCHES "^Bytoman\\. New Game\\. .*Money: 8,000 dollars\\. .*Keys: the arrows or Tab, Enter, Esc, F1 the rules")
  message(FATAL_ERROR "the English game does not begin with its main screen, once named, and the keys:\n${en}")
endif()
foreach(heard "\nPC, 6 of 12\n" "\nProcessor: 386\\. Money: 5,000 dollars\n" "\nMoney: 5,200 dollars\\. Fun: 95%\n"
              "\nSaved as: GAME1\\.SAV\\. Ok\n" "\nGame loaded: GAME1\\.SAV\n"
              "\nSave this game before you leave\\? Yes\\. No\\. Back\\. Yes, 1 of 3\n")
  if(NOT en MATCHES "${heard}")
    message(FATAL_ERROR "the English game did not say \"${heard}\":\n${en}")
  endif()
endforeach()
if(en MATCHES "Bytoman\\. Bytoman")
  message(FATAL_ERROR "the title and the logo said twice:\n${en}")
endif()
