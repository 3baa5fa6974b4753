# The final island plays both phases once its classes are built; until then
# the host names the class that is missing and fails.
execute_process(COMMAND ${HOST} --seed 3 mission --island 5 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  foreach(re "start: [^\n]*\\(Mission_Final\\)" "next phase" "start: [^\n]*\\(Mission_Final_Cave\\)")
    if(NOT out MATCHES "${re}")
      message(FATAL_ERROR "mission --island 5: no line matches \"${re}\"\n${out}")
    endif()
  endforeach()
elseif(NOT err MATCHES "the final battle's class Mission_Final(_Cave)? is not built yet")
  message(FATAL_ERROR "mission --island 5 failed (${rc}) without naming the missing class:\n${err}")
endif()
