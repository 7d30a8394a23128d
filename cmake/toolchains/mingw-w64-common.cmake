# What both Windows toolchains share; ZEL_MINGW_TRIPLE names the compiler.
set(CMAKE_C_COMPILER ${ZEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEL_MINGW_TRIPLE}-windres)
set(ZEL_DLLTOOL ${ZEL_MINGW_TRIPLE}-dlltool)
set(ZEL_OBJDUMP ${ZEL_MINGW_TRIPLE}-objdump)
# The machine objdump names in a PE header of this architecture.
if(ZEL_MINGW_TRIPLE MATCHES "^x86_64")
  set(ZEL_PE_MACHINE x86-64)
else()
  set(ZEL_PE_MACHINE i386)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${ZEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's run-time libraries (libstdc++, libgcc, winpthread) are linked in, so that
# a DLL or program needs nothing beside it but the system's DLLs.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -static")

get_filename_component(ZEL_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh ABSOLUTE)
