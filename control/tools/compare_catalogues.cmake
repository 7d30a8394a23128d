# The catalogue pelmora-events was built with must be the one LIBRARY's type information
# gives a host, line for line. Run with -DTOOL=... -DLIBRARY=...
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE built RESULT_VARIABLE rc1)
execute_process(COMMAND ${TOOL} ${LIBRARY} OUTPUT_VARIABLE loaded RESULT_VARIABLE rc2
                ERROR_VARIABLE err)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "pelmora-events failed (${rc1}, ${rc2}): ${err}")
endif()
if(built STREQUAL "")
  message(FATAL_ERROR "pelmora-events printed nothing")
endif()
if(NOT built STREQUAL loaded)
  message(FATAL_ERROR "the type information of ${LIBRARY} differs from the catalogue")
endif()
