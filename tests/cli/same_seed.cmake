# The same seed gives the same log: one mission played twice, compared byte
# for byte.
foreach(run a b)
  execute_process(COMMAND ${HOST} --seed 7 mission --name Mission_Survive --difficulty hard
                  OUTPUT_FILE ${WORK}/same_seed_${run}.txt ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mission run ${run} failed: ${rc}")
  endif()
endforeach()
file(READ ${WORK}/same_seed_a.txt a)
file(READ ${WORK}/same_seed_b.txt b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "seed 7 played twice gave two different logs")
endif()
string(LENGTH "${a}" n)
if(n LESS 1000)
  message(FATAL_ERROR "seed 7: the log is too short to show a battle (${n} bytes)")
endif()
