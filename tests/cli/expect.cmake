# Runs the host once and checks its output: every regex of EXPECT must match
# somewhere, no regex of ABSENT may match, and the exit code must be RC (0
# when not given).
#   cmake -DHOST=... -DARGS="a;b" -DEXPECT="re1;re2" [-DABSENT="re3"] [-DRC=1] -P expect.cmake
if(NOT DEFINED RC)
  set(RC 0)
endif()
execute_process(COMMAND ${HOST} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "rules_host ${ARGS}: exit code ${rc}, expected ${RC}\n${all}")
endif()
foreach(re IN LISTS EXPECT)
  if(NOT all MATCHES "${re}")
    message(FATAL_ERROR "rules_host ${ARGS}: no output matches \"${re}\"\n${all}")
  endif()
endforeach()
foreach(re IN LISTS ABSENT)
  if(all MATCHES "${re}")
    string(REGEX MATCH "[^\n]*${re}[^\n]*" line "${all}")
    message(FATAL_ERROR "rules_host ${ARGS}: output matches \"${re}\": ${line}")
  endif()
endforeach()
