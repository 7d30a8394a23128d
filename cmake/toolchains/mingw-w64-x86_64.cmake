# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads); test programs run
# under the host's 64-bit Wine, in a prefix of the build tree (scripts/wine-run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEL_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEL_WINE_RUN} win64 ${CMAKE_BINARY_DIR}/wineprefix)
