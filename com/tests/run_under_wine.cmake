# Runs a step of the Windows tests under Wine, in the prefix PREFIX of the build tree:
#   MODE=register    a fresh prefix, the library registered with regsvr32
#   MODE=client      the automation client with ARGS (paths given as Windows paths)
#   MODE=window      a fresh prefix on the display of xvfb-run, the library registered,
#                    then CLIENT with ARGS
#   MODE=unregistered  a fresh prefix where nothing is registered: CLIENT (with its
#                    application manifest) creates and drives the control
#   MODE=round_trip  a fresh prefix: registration writes the keys of the class, program
#                    identifiers, type library and interfaces, and unregistration leaves
#                    the classes' registry as it was before; unregistering what is not
#                    registered (before and once more after) succeeds
#   MODE=script      the system's own script host (cscript) runs SCRIPT, which must end
#                    by printing "NAME: 0 failed checks" (a script stopped by an error
#                    leaves cscript's exit status 0 under Wine)
#   MODE=stop        ends the prefix's wine server
# EMULATOR is the build's Wine runner with "|" between its words (script, architecture,
# prefix, and for 32 bits the i386 root); the prefix is replaced by PREFIX.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" wine "${EMULATOR}")
list(REMOVE_AT wine 2)
list(INSERT wine 2 ${PREFIX})

# A path of this machine as the prefix's drive Z: names it.
function(windows_path path out)
  string(REPLACE "/" "\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${rc}\n${out}\n${err}")
  endif()
  message("${out}")
endfunction()

function(fresh_prefix)
  execute_process(COMMAND ${wine} --stop ERROR_QUIET OUTPUT_QUIET)
  file(REMOVE_RECURSE ${PREFIX})
endfunction()

function(registered_keys out)
  file(STRINGS ${GUIDS} rows REGEX "^PELMORA_GUID")
  set(keys HKCR\\Tavomark.ZelOptCmd120 HKCR\\Tavomark.ZelOptCmd120.1)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "PELMORA_GUID\\(([A-Za-z]+), \"([0-9A-F-]+)\"\\)" _ "${row}")
    set(name ${CMAKE_MATCH_1})
    set(guid "{${CMAKE_MATCH_2}}")
    if(name STREQUAL "TypeLibrary")
      list(APPEND keys HKCR\\TypeLib\\${guid})
    elseif(name STREQUAL "Class")
      list(APPEND keys HKCR\\CLSID\\${guid}\\InprocServer32 HKCR\\CLSID\\${guid}\\Control
                       HKCR\\CLSID\\${guid}\\MiscStatus\\1)
    elseif(name MATCHES "Interface$")
      list(APPEND keys HKCR\\Interface\\${guid})
    endif()
  endforeach()
  set(${out} ${keys} PARENT_SCOPE)
endfunction()

windows_path(${LIBRARY} library)
set(args "")
foreach(a IN LISTS ARGS)
  if(IS_ABSOLUTE "${a}")
    file(MAKE_DIRECTORY ${a})
    windows_path(${a} a)
  endif()
  list(APPEND args "${a}")
endforeach()

if(MODE STREQUAL "register")
  fresh_prefix()
  run(${wine} regsvr32 /s ${library})
elseif(MODE STREQUAL "client")
  run(${wine} ${CLIENT} ${args})
elseif(MODE STREQUAL "window")
  set(ENV{ZEL_WINE_DISPLAY} "$ENV{DISPLAY}")
  fresh_prefix()
  run(${wine} regsvr32 /s ${library})
  run(${wine} ${CLIENT} ${args})
  execute_process(COMMAND ${wine} --stop ERROR_QUIET OUTPUT_QUIET)
elseif(MODE STREQUAL "unregistered")
  fresh_prefix()
  # Creation by program identifier is how every case makes its control.
  foreach(case properties entries error two_sinks)
    run(${wine} ${CLIENT} ${case})
  endforeach()
  # No help file beside this copy of the library.
  run(${wine} ${CLIENT} help absent)
  execute_process(COMMAND ${wine} --stop ERROR_QUIET OUTPUT_QUIET)
elseif(MODE STREQUAL "round_trip")
  fresh_prefix()
  # The trees registration writes into, exported before and after; the program
  # identifiers are keys of their own, checked one by one.
  set(trees CLSID Interface TypeLib)
  foreach(tree IN LISTS trees)
    run(${wine} reg export HKCR\\${tree} Z:${PREFIX}/${tree}-before.reg /y)
  endforeach()
  run(${wine} regsvr32 /s /u ${library})
  run(${wine} regsvr32 /s ${library})
  registered_keys(keys)
  foreach(key IN LISTS keys)
    run(${wine} reg query ${key})
  endforeach()
  run(${wine} regsvr32 /s /u ${library})
  run(${wine} regsvr32 /s /u ${library})
  foreach(key IN LISTS keys)
    execute_process(COMMAND ${wine} reg query ${key} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${key} is still there after unregistration")
    endif()
  endforeach()
  foreach(tree IN LISTS trees)
    run(${wine} reg export HKCR\\${tree} Z:${PREFIX}/${tree}-after.reg /y)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PREFIX}/${tree}-before.reg
                            ${PREFIX}/${tree}-after.reg RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "unregistration left HKCR\\${tree} changed: see ${PREFIX}")
    endif()
  endforeach()
  execute_process(COMMAND ${wine} --stop ERROR_QUIET OUTPUT_QUIET)
elseif(MODE STREQUAL "script")
  windows_path(${SCRIPT} script)
  get_filename_component(name ${SCRIPT} NAME)
  execute_process(COMMAND ${wine} cscript //nologo ${script} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "${name}: 0 failed checks" done)
  if(NOT rc EQUAL 0 OR done EQUAL -1)
    message(FATAL_ERROR "${name}: exit ${rc}\n${out}\n${err}")
  endif()
  message("${out}")
elseif(MODE STREQUAL "stop")
  # What the runner says goes to the test's output (the reason where nothing can run).
  execute_process(COMMAND ${wine} --stop OUTPUT_QUIET)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
