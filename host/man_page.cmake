# The manual page zelora-sim.1.gz, made by Debian's help2man from the program's own help:
# the overview of --help, then each subcommand's options as `zelora-sim help SUBCOMMAND`
# prints them. Run with -DPROGRAM=... -DHELP2MAN=... -DVERSION=... -DOUTPUT=... (.1.gz).
cmake_minimum_required(VERSION 3.25)
get_filename_component(work ${OUTPUT} DIRECTORY)
set(include ${work}/zelora-sim.h2m)
set(page ${work}/zelora-sim.1)

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE overview RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
# The subcommands as --help lists them, but help itself.
string(REGEX REPLACE ".*\nSubcommands:\n" "" listed "${overview}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*" names "${listed}")
set(text "[SUBCOMMANDS]\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  if(name STREQUAL "help")
    continue()
  endif()
  execute_process(COMMAND ${PROGRAM} help ${name} OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} help ${name} failed (${rc})")
  endif()
  # As it is printed: backslashes and minus signs escaped, no line read as a request.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REPLACE "-" "\\-" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${name}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND text "[FILES]\n.TP\n/usr/share/doc/zelora\\-sim/examples\n"
  "the example site drawing and the session scripts of the demonstration\n"
  "[SEE ALSO]\n\\fBzelora\\-sim help\\fR \\fISUBCOMMAND\\fR prints the options of one subcommand.\n")
file(WRITE ${include} "${text}")

execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --version-string=${VERSION}
    --name=simulated\ CAD\ host\ for\ the\ Pelmora\ survey\ control --include=${include}
    --output=${page} ${PROGRAM}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed (${rc}): ${err}")
endif()
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed (${rc})")
endif()
