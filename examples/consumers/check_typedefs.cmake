# Every function of the host header has its pointer type pelmora_NAME_fn, and the function
# converts to it without a cast: compiles, as strict C, one such initialisation a function.
# HEADER: the host header; C_COMPILER: the C compiler; WORK: a folder for the probe.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${HEADER} declarations REGEX "^PELMORA_API [^(]*[ *][A-Za-z_0-9]+\\(")
set(probe "#include \"pelmora/host_abi.h\"\n")
foreach(decl IN LISTS declarations)
  string(REGEX REPLACE "^PELMORA_API [^(]*[ *]([A-Za-z_0-9]+)\\(.*$" "\\1" name "${decl}")
  string(APPEND probe "${name}_fn check_${name} = ${name};\n")
endforeach()
list(LENGTH declarations count)
if(count EQUAL 0)
  message(FATAL_ERROR "no function declarations found in ${HEADER}")
endif()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/typedef_probe.c "${probe}")
get_filename_component(include_dir ${HEADER} DIRECTORY)
get_filename_component(include_dir ${include_dir} DIRECTORY)
execute_process(
  COMMAND ${C_COMPILER} -std=c99 -pedantic -Wall -Wextra -Werror -fsyntax-only -I${include_dir}
          ${WORK}/typedef_probe.c
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a function of the host header lacks its matching pointer type:\n${out}")
endif()
message(STATUS "${count} functions, each with its pointer type")
