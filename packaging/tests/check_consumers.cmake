# Builds and runs the consumers against an installed prefix (PREFIX, libraries in LIBDIR):
# the find_package project of the examples (zelgeo linked, the minimal host on the
# package's library) and the same two programs from pkg-config's command lines. WORK: a
# scratch folder.
cmake_minimum_required(VERSION 3.25)
set(examples ${CMAKE_CURRENT_LIST_DIR}/../../examples)
include(${examples}/consumers/minimal_host_check.cmake)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

find_program(cc NAMES cc REQUIRED)
find_program(make NAMES make REQUIRED)
file(REMOVE_RECURSE ${WORK})
# Nothing but PREFIX is searched for packages; the tools are named since the system paths
# are off.
run(${CMAKE_COMMAND} -S ${examples}/consumers/cmake-project -B ${WORK}/cmake-build
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_C_COMPILER=${cc} -DCMAKE_MAKE_PROGRAM=${make}
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF)
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBDIR} ${WORK}/cmake-build/zelgeo_consumer)
check_minimal_host(${WORK}/cmake-build/minimal_host "" ${WORK}/cmake-run)

set(pkg_config ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${LIBDIR}/pkgconfig pkg-config)
function(pkg_config_query var)
  run(${pkg_config} ${ARGN})
  string(STRIP "${run_output}" text)
  separate_arguments(words UNIX_COMMAND "${text}")
  set(${var} ${words} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${WORK}/pkg-config)
pkg_config_query(zelgeo_flags --cflags --libs zelgeo)
run(${cc} ${examples}/consumers/zelgeo_consumer.c ${zelgeo_flags} -o ${WORK}/pkg-config/zelgeo_consumer)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBDIR} ${WORK}/pkg-config/zelgeo_consumer)
pkg_config_query(pelmora_cflags --cflags pelmora)
pkg_config_query(library --variable=library pelmora)
file(REAL_PATH ${library} library_file)
file(REAL_PATH ${LIBDIR}/libpelmora.so.1 installed_file)
if(NOT library_file STREQUAL installed_file)
  message(FATAL_ERROR "pelmora.pc names ${library}, not the installed library")
endif()
run(${cc} ${pelmora_cflags} ${examples}/minimal_host.c -ldl -o ${WORK}/pkg-config/minimal_host)
check_minimal_host(${WORK}/pkg-config/minimal_host ${library} ${WORK}/pkg-config-run)
