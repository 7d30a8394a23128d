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
if(NOT EXISTS ${libdir}/操作方法.txt)
  message(FATAL_ERROR "the help file is not installed beside the control library")
endif()
build_consumers(${prefix} ${libdir} ${WORK}/consumers)
