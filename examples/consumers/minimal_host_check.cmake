# Runs the minimal host (HOST) on a control library (LIBRARY; empty: the host's default)
# and compares the SIMA file it saves with the measurement it makes: origin (0, 0) at
# survey X 100, Y 200, angle 0, and picks at drawing (3000, 4000) and (-2000, 1500) mm,
# that is survey (104, 203) and (101.5, 198). Code page 932, CR LF, only ASCII here. A second
# run on the same file is refused and leaves it as it was.
cmake_minimum_required(VERSION 3.25)
function(check_minimal_host host library work)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  set(sima ${work}/points.sim)
  execute_process(COMMAND ${host} ${sima} ${library} WORKING_DIRECTORY ${work}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${host} failed (${rc}):\n${out}${err}")
  endif()
  set(lines
    "G00,01,Zelora For Windows,"
    "A00,"
    "A01,    1,P1              ,    104.000000,    203.000000,      0.000000,"
    "A01,    2,P2              ,    101.500000,    198.000000,      0.000000,"
    "A99,")
  string(REPLACE ";" "\r\n" expected "${lines}")
  string(HEX "${expected}\r\n" expected)
  # Compared as bytes: a text read drops the carriage returns.
  file(READ ${sima} actual HEX)
  if(NOT actual STREQUAL expected)
    file(READ ${sima} text)
    message(FATAL_ERROR "${sima} differs from the measurement:\n${text}")
  endif()
  # Run again on the same file: refused with the reason, the file kept.
  execute_process(COMMAND ${host} ${sima} ${library} WORKING_DIRECTORY ${work}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(READ ${sima} again HEX)
  if(NOT rc EQUAL 1 OR NOT err STREQUAL "minimal_host: ${sima} exists; name another file or remove it\n"
     OR NOT again STREQUAL expected)
    message(FATAL_ERROR "${host} run again on ${sima} (${rc}) did not refuse it:\n${out}${err}")
  endif()
  message(STATUS "${host}: the SIMA file holds the two measured points, and is kept")
endfunction()

if(DEFINED HOST)
  check_minimal_host(${HOST} ${LIBRARY} ${WORK})
endif()
