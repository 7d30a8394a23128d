# Builds and runs the consumers against an installed prefix in both consumer styles: the
# find_package project of this folder (zelgeo linked, the minimal host on the package's
# library) and the same two programs from pkg-config's command lines. Only the prefix is
# searched. Included for build_consumers(), or run as a script with PREFIX, LIBDIR (the
# prefix's library folder) and WORK (a scratch folder); C_COMPILER, MAKE_PROGRAM and
# GENERATOR name the tools (the system's cc and make when not given).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/minimal_host_check.cmake)
set(_zel_consumers_dir ${CMAKE_CURRENT_LIST_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# The .pc files of a system install (the Debian packages, in a root of their own) name the
# system's folders: pkg-config reads them inside the root (PKG_CONFIG_SYSROOT_DIR), as a
# cross build would.
function(pkg_config_query libdir var)
  set(sysroot)
  file(READ ${libdir}/pkgconfig/zelgeo.pc pc)
  if(pc MATCHES "(^|\n)prefix=/usr\n")
    string(REGEX REPLACE "/usr/.*$" "" root "${libdir}")
    set(sysroot PKG_CONFIG_SYSROOT_DIR=${root})
  endif()
  run(${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${libdir}/pkgconfig ${sysroot} pkg-config ${ARGN})
  string(STRIP "${run_output}" text)
  separate_arguments(words UNIX_COMMAND "${text}")
  set(${var} ${words} PARENT_SCOPE)
endfunction()

function(build_consumers prefix libdir work)
  set(cc ${C_COMPILER})
  set(make ${MAKE_PROGRAM})
  if(NOT cc)
    find_program(cc NAMES cc REQUIRED)
  endif()
  if(NOT make)
    find_program(make NAMES make REQUIRED)
  endif()
  set(generator)
  if(GENERATOR)
    set(generator -G ${GENERATOR})
  endif()
  file(REMOVE_RECURSE ${work})

  # CMake: find_package from the prefix only; the tools are named since the system paths
  # are off.
  run(${CMAKE_COMMAND} -S ${_zel_consumers_dir}/cmake-project -B ${work}/cmake-build
      ${generator} -DCMAKE_MAKE_PROGRAM=${make} -DCMAKE_C_COMPILER=${cc}
      -DCMAKE_PREFIX_PATH=${prefix}
      -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF)
  run(${CMAKE_COMMAND} --build ${work}/cmake-build)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${work}/cmake-build/zelgeo_consumer)
  # The host built with the package's library file as its default.
  check_minimal_host(${work}/cmake-build/minimal_host "" ${work}/cmake-run)

  # pkg-config: the compiler's command line from the prefix's .pc files only.
  file(MAKE_DIRECTORY ${work}/pkg-config)
  pkg_config_query(${libdir} zelgeo_flags --cflags --libs zelgeo)
  run(${cc} ${_zel_consumers_dir}/zelgeo_consumer.c ${zelgeo_flags}
      -o ${work}/pkg-config/zelgeo_consumer)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${work}/pkg-config/zelgeo_consumer)
  pkg_config_query(${libdir} pelmora_cflags --cflags pelmora)
  pkg_config_query(${libdir} library --variable=library pelmora)
  file(REAL_PATH ${library} library_file)
  file(REAL_PATH ${libdir}/libpelmora.so.1 installed_file)
  if(NOT library_file STREQUAL installed_file)
    message(FATAL_ERROR "pelmora.pc names ${library}, not the installed library")
  endif()
  run(${cc} ${pelmora_cflags} ${_zel_consumers_dir}/../minimal_host.c -ldl
      -o ${work}/pkg-config/minimal_host)
  # The host told the library file on its command line.
  check_minimal_host(${work}/pkg-config/minimal_host ${library} ${work}/pkg-config-run)
endfunction()

if(DEFINED PREFIX)
  build_consumers(${PREFIX} ${LIBDIR} ${WORK})
endif()
