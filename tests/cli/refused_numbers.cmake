# Numbers on the command line that are out of range or no whole number: each
# is refused with one line and exit code 2, before anything is played.
#   cmake -DHOST=... -P refused_numbers.cmake
set(CASES
  "mission|--island|4294967297"
  "mission|--island|0"
  "mission|--island|"
  "mission|--island|1.5"
  "mission|--index|-4294967288"
  "mission|--index|9"
  "mission|--sector|4294967297"
  "mission|--squad|4294967297"
  "mission|--squad|-1"
  "weapon|Prime_Punchmech|--user|4294967299,3|--target|3,2"
  "weapon|Prime_Punchmech|--user|3,3|--target|3,-4294967294"
  "weapon|Prime_Punchmech|--user|3,|--target|3,2"
  "--seed||modules"
  "--seed|12345678901234567890123|modules"
  "--seed|-1|modules"
  "--seed|0x10|modules"
  "island|4294967297"
  "island|1|--sector|4294967297"
  "layout|--screen|4294967297x720"
  "layout|--board-scale|1e308"
  "layout|--board-scale|99999999999"
  "layout|--board-scale|0"
  "layout|--board-scale|6"
  "eval|GetBoardScale()|--board-scale|1.5"
  "modules|--ui-scale|-2"
  "layout|--ui-scale|1e-300")
foreach(c IN LISTS CASES)
  string(REPLACE "|" ";" args "${c}")
  execute_process(COMMAND ${HOST} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT lines EQUAL 1)
    message(FATAL_ERROR "rules_host ${args}: exit code ${rc}, ${lines} lines on stderr, expected 2 and one line\n${out}${err}")
  endif()
endforeach()
# The ends of a range are taken.
execute_process(COMMAND ${HOST} --seed 18446744073709551615 eval "GetTurnString(3)" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "3 turns")
  message(FATAL_ERROR "rules_host --seed 18446744073709551615 eval: exit code ${rc}\n${out}")
endif()
execute_process(COMMAND ${HOST} --board-scale 5 --ui-scale 1 layout OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^screen 1280x720, board scale 5, default scale 1\n")
  message(FATAL_ERROR "rules_host --board-scale 5 --ui-scale 1 layout: exit code ${rc}\n${out}")
endif()
