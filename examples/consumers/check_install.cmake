# Installs the build (BUILD_DIR) into a prefix, moves the prefix elsewhere (both packages
# are relocatable), and builds and runs the consumers against it in both consumer styles.
# WORK: a scratch folder; LIBDIR: the library folder below the prefix; C_COMPILER and
# GENERATOR and MAKE_PROGRAM: those of the build.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/build_consumers.cmake)

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/installed)
file(RENAME ${WORK}/installed ${WORK}/moved)
set(prefix ${WORK}/moved)
set(libdir ${prefix}/${LIBDIR})
if(NOT EXISTS ${prefix}/share/pelmora/操作方法.txt)
  message(FATAL_ERROR "the help file is not installed in share/pelmora")
endif()
# The moved control finds it there: the start dialog's help button opens the help window.
file(WRITE ${WORK}/help.zsim "click cmdHelp\nclose\nclick Cancel\n")
run(${prefix}/bin/zelora-sim run ${WORK}/help.zsim --out ${WORK}/help-out
    --transcript ${WORK}/help.log)
file(READ ${WORK}/help.log log)
if(NOT log MATCHES "ui form HelpDlg shown")
  message(FATAL_ERROR "the installed control did not open its help window:\n${log}")
endif()
# The demonstration names the examples installed with the program.
run(${prefix}/bin/zelora-sim demo --quiet --out ${WORK}/demo-out)
if(NOT run_output MATCHES "^Measuring the example site \\(${prefix}/share/doc/zelora-sim/examples/site.dxf\\)"
   OR NOT EXISTS ${prefix}/share/doc/zelora-sim/examples/sessions/demo.zsim)
  message(FATAL_ERROR "the demonstration does not name the installed examples:\n${run_output}")
endif()
build_consumers(${prefix} ${libdir} ${WORK}/consumers)
