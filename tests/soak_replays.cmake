# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one seed twice, listing every return to the main screen, and fails
# unless both runs played the same game: a failing seed must replay.
foreach(run a b)
  execute_process(COMMAND ${SOAK} --seed 1 --polls 300000 --trace 1 --dir ${DIR}
                  OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE rc_${run})
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "the soak failed:\n${out_${run}}${err_${run}}")
  endif()
  # Only the real time taken may differ.
  string(REGEX REPLACE ", in [0-9.e+-]+ s" "" out_${run} "${out_${run}}")
endforeach()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "seed 1 played two different games")
endif()
if(NOT out_a MATCHES "next day" OR NOT out_a MATCHES "Load Game")
  message(FATAL_ERROR "seed 1 played too little to tell:\n${out_a}")
endif()
