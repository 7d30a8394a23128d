# Runs PROGRAM (with the folder ARGS, if given) under Wine on a virtual display (xvfb-run) in a fresh prefix PREFIX, then
# ends the prefix's Wine server, whose display goes with the run. EMULATOR is the build's
# Wine runner with "|" between its words; its prefix is replaced by PREFIX. The script runs
# itself again inside xvfb-run (PHASE=inside), so that the prefix is made on that display.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" wine "${EMULATOR}")
list(REMOVE_AT wine 2)
list(INSERT wine 2 ${PREFIX})

if(PHASE STREQUAL "inside")
  # The designs' fonts are the IPA gothic fonts here, as a Japanese desktop shows them.
  foreach(pair "ＭＳ Ｐゴシック=IPAPGothic" "ＭＳ ゴシック=IPAGothic")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 design)
    list(GET pair 1 installed)
    execute_process(COMMAND ${wine} reg add "HKCU\\Software\\Wine\\Fonts\\Replacements"
                            /v ${design} /d ${installed} /f
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the font replacement ${design} cannot be set: ${err}")
    endif()
  endforeach()
  # ARGS: an absolute path, given as the prefix's drive Z: names it.
  set(args "")
  if(ARGS)
    file(MAKE_DIRECTORY ${ARGS})
    string(REPLACE "/" "\\" a "${ARGS}")
    set(args "Z:${a}")
  endif()
  # No window manager on the virtual display: Wine draws the frames and captions itself.
  execute_process(COMMAND ${wine} reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unmanaged windows cannot be set: ${err}")
  endif()
  execute_process(COMMAND ${wine} ${PROGRAM} ${args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}: exit ${rc}")
  endif()
  return()
endif()

execute_process(COMMAND ${wine} --stop OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE ${PREFIX})
# The runner leaves the display to Wine only when told which one it is.
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-ac -screen 0 1280x1024x24"
          sh -c "ZEL_WINE_DISPLAY=\"$DISPLAY\" exec \"$0\" \"$@\"" ${CMAKE_COMMAND}
          "-DEMULATOR=${EMULATOR}" -DPREFIX=${PREFIX} -DPROGRAM=${PROGRAM} "-DARGS=${ARGS}"
          -DPHASE=inside
          -P ${CMAKE_CURRENT_LIST_FILE}
  RESULT_VARIABLE rc)
execute_process(COMMAND ${wine} --stop OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: exit ${rc}")
endif()
