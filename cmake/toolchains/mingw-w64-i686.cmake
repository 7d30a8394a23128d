# Cross build for 32-bit Windows with Debian's mingw-w64 (posix threads); test programs run
# under 32-bit Wine inside the i386 root ZEL_WINE32_ROOT (made by scripts/wine-setup.sh),
# in a prefix of the build tree (scripts/wine-run.sh), where the kernel runs 32-bit code.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZEL_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# SSE2 arithmetic: x87 registers keep 80 bits between operations, so results would differ
# from the 64-bit build and from the formulas' double arithmetic.
string(APPEND CMAKE_C_FLAGS_INIT " -msse2 -mfpmath=sse")
string(APPEND CMAKE_CXX_FLAGS_INIT " -msse2 -mfpmath=sse")

get_filename_component(_zel_wine32_root ${CMAKE_CURRENT_LIST_DIR}/../../build/wine32-root ABSOLUTE)
set(ZEL_WINE32_ROOT ${_zel_wine32_root}
    CACHE PATH "i386 root with 32-bit Wine for the test runs (scripts/wine-setup.sh makes it)")
# Whether this machine runs 32-bit programs (scripts/i386-support.sh): an empty reason means
# it does. Otherwise the programs are built and the checks that read them run, but each test
# that would run one goes to a stand-in that says why and is reported as skipped.
if(NOT DEFINED ZEL_WIN32_SKIP_REASON)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../scripts/i386-support.sh
                  OUTPUT_VARIABLE _zel_reason OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _zel_rc)
  if(_zel_rc GREATER 1)
    message(FATAL_ERROR "cannot tell whether this machine runs 32-bit programs")
  endif()
  set(ZEL_WIN32_SKIP_REASON "${_zel_reason}" CACHE STRING
      "Why the 32-bit test programs are not run here (empty: they are run)")
endif()
if(ZEL_WIN32_SKIP_REASON)
  get_filename_component(_zel_not_run ${CMAKE_CURRENT_LIST_DIR}/../../scripts/win32-not-run.sh
                         ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${_zel_not_run} win32 ${CMAKE_BINARY_DIR}/wineprefix "${ZEL_WIN32_SKIP_REASON}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${ZEL_WINE_RUN} win32 ${CMAKE_BINARY_DIR}/wineprefix ${ZEL_WINE32_ROOT})
endif()
