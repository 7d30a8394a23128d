# Installs the build (BUILD_DIR) into a prefix, moves the prefix elsewhere (both packages
# are relocatable), and builds and runs a small C consumer of zelgeo and the minimal host
# against it in both consumer styles: CMake's find_package and pkg-config.
# WORK: a scratch folder; LIBDIR: the library folder below the prefix; C_COMPILER and
# GENERATOR and MAKE_PROGRAM: those of the build.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/minimal_host_check.cmake)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/installed)
file(RENAME ${WORK}/installed ${WORK}/moved)
set(prefix ${WORK}/moved)
set(libdir ${prefix}/${LIBDIR})
if(NOT EXISTS ${libdir}/操作方法.txt)
  message(FATAL_ERROR "the help file is not installed beside the control library")
endif()

# CMake: find_package from the moved prefix only.
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/cmake-project -B ${WORK}/cmake-build
    -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF)
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
run(${WORK}/cmake-build/zelgeo_consumer)
# The host built with the package's library file as its default.
check_minimal_host(${WORK}/cmake-build/minimal_host "" ${WORK}/cmake-run)

# pkg-config: the compiler's command line from the moved prefix's .pc files only.
set(pkg_config ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${libdir}/pkgconfig pkg-config)
function(pkg_config_query var)
  run(${pkg_config} ${ARGN})
  string(STRIP "${run_output}" text)
  separate_arguments(words UNIX_COMMAND "${text}")
  set(${var} ${words} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${WORK}/pkg-config)
pkg_config_query(zelgeo_flags --cflags --libs zelgeo)
run(${C_COMPILER} ${CMAKE_CURRENT_LIST_DIR}/zelgeo_consumer.c ${zelgeo_flags}
    -o ${WORK}/pkg-config/zelgeo_consumer)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${WORK}/pkg-config/zelgeo_consumer)
pkg_config_query(pelmora_cflags --cflags pelmora)
pkg_config_query(library --variable=library pelmora)
run(${C_COMPILER} ${pelmora_cflags} ${CMAKE_CURRENT_LIST_DIR}/../minimal_host.c -ldl
    -o ${WORK}/pkg-config/minimal_host)
# The host told the library file on its command line.
check_minimal_host(${WORK}/pkg-config/minimal_host ${library} ${WORK}/pkg-config-run)
