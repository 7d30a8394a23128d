# Runs PROGRAM under Wine on a virtual display (xvfb-run) in a fresh prefix PREFIX, then
# ends the prefix's Wine server, whose display goes with the run. EMULATOR is the build's
# Wine runner with "|" between its words; its prefix is replaced by PREFIX.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" wine "${EMULATOR}")
list(REMOVE_AT wine 2)
list(INSERT wine 2 ${PREFIX})

execute_process(COMMAND ${wine} --stop OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE ${PREFIX})
# The runner leaves the display to Wine only when told which one it is.
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          sh -c "ZEL_WINE_DISPLAY=\"$DISPLAY\" exec \"$0\" \"$@\"" ${wine} ${PROGRAM}
  RESULT_VARIABLE rc)
execute_process(COMMAND ${wine} --stop OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: exit ${rc}")
endif()
