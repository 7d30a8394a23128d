# Cross build for 32-bit Windows with Debian's mingw-w64 (posix threads); test programs run
# under 32-bit Wine inside the i386 root ZEL_WINE32_ROOT (made by scripts/wine-setup.sh),
# in a prefix of the build tree (scripts/wine-run.sh).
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
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${ZEL_WINE_RUN} win32 ${CMAKE_BINARY_DIR}/wineprefix ${ZEL_WINE32_ROOT})
