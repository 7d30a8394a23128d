# Makes the import library of zelgeo.dll with dlltool: reads the export names of
# EXPORT_LIST, takes the decorated form of each (_Name@N) from the DLL's symbols when
# DECORATED, writes the definition file DEF_OUT naming the DLL's file and makes
# IMPORT_LIBRARY from it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/export_list.cmake)
zel_read_export_list(${EXPORT_LIST} names targets)
get_filename_component(dll_name ${DLL} NAME)

set(def "; Import definitions of ${dll_name}, made at build time.\nLIBRARY ${dll_name}\nEXPORTS\n")
if(DECORATED)
  execute_process(COMMAND ${NM} --defined-only ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${DLL}")
  endif()
endif()
foreach(name target IN ZIP_LISTS names targets)
  if(DECORATED)
    # An alias has the stack size of the function it names.
    if(NOT symbols MATCHES "[0-9a-fA-F]+ T _${target}@([0-9]+)\n")
      message(FATAL_ERROR "no stdcall symbol for ${target} in ${DLL}")
    endif()
    string(APPEND def "    ${name}@${CMAKE_MATCH_1}\n")
  else()
    string(APPEND def "    ${name}\n")
  endif()
endforeach()
file(WRITE ${DEF_OUT} "${def}")

set(kill_at "")
if(DECORATED)
  set(kill_at -k)
endif()
execute_process(COMMAND ${DLLTOOL} ${kill_at} -d ${DEF_OUT} -l ${IMPORT_LIBRARY}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dlltool failed making ${IMPORT_LIBRARY}")
endif()
