# The folder of platform code each module builds: <module>/platform/${ZEL_PLATFORM}/ beside
# the portable sources and the interface they implement.
if(WIN32)
  set(ZEL_PLATFORM windows)
else()
  set(ZEL_PLATFORM posix)
endif()

# Warning and sanitizer flags shared by every target of the project.
add_library(zel_options INTERFACE)
target_compile_options(zel_options INTERFACE -Wall -Wextra)
# GCC 12 reports -Wrestrict on ordinary std::string concatenation and insertion once
# optimisation inlines char_traits::copy (GCC bug 105651, fixed in GCC 13): the warning is
# false there and would force contorted string code, so it is off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zel_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(ZEL_WERROR)
  target_compile_options(zel_options INTERFACE -Werror)
endif()

if(ZEL_SANITIZE)
  set(_zel_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zel_options INTERFACE ${_zel_san})
  # The sanitizers' instrumentation makes GCC report -Wmaybe-uninitialized falsely (inside
  # <regex> and <functional>, for one); the optimised builds without sanitizers keep it on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(zel_options INTERFACE -Wno-maybe-uninitialized)
  endif()
  target_link_options(zel_options INTERFACE ${_zel_san})
endif()

# Adds a GoogleTest executable registered with CTest, one test per case.
function(zel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zel_options GTest::gtest GTest::gtest_main ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# A Windows build on a machine that cannot run its programs (ZEL_WIN32_SKIP_REASON, set by
# the 32-bit toolchain) runs them through a stand-in that prints why and exits 77: the tests
# of the calling folder that run a program are then reported as skipped by that line (which
# a driver's error message may have wrapped), never
# as passed, while the checks that only read the built files pass or fail as always. Called
# at the top of each folder of Windows tests; it marks them when the folder is done.
function(zel_skip_tests_not_run_here)
  if(ZEL_WIN32_SKIP_REASON)
    cmake_language(DEFER CALL _zel_mark_tests_not_run)
  endif()
endfunction()
function(_zel_mark_tests_not_run)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES
      SKIP_REGULAR_EXPRESSION "32-bit[ \n]+Windows[ \n]+tests[ \n]+not[ \n]+run:")
  endif()
endfunction()

# zel_add_dll_check(NAME TARGET MODULE EXPORT_LIST VERSION IMPORTS...): a test that reads a
# Windows DLL target's file (cmake/check_dll.cmake) for its module name, machine, exports,
# system imports and version resource; it runs no program, so it runs on every machine.
function(zel_add_dll_check name target module export_list version)
  string(JOIN "|" imports ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DWINDRES=${CMAKE_RC_COMPILER}
            -DDLL=$<TARGET_FILE:${target}> -DMODULE=${module} -DEXPORT_LIST=${export_list}
            -DMACHINE=${ZEL_PE_MACHINE} "-DVERSION=${version}" "-DIMPORTS=${imports}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_dll.cmake)
endfunction()
