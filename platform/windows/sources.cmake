# The core's platform services on Windows: the same headers as the Linux sources they
# stand in for (code page 932, the file-existence test, the replacing file, the help
# file's folder).
set(ZEL_WINDOWS_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Cp932.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileExists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModuleFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplacingFile.cpp)
set(ZEL_WINDOWS_REPLACED_SOURCES
  ${PROJECT_SOURCE_DIR}/results/Cp932.cpp
  ${PROJECT_SOURCE_DIR}/results/FileExists.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/ModuleFiles.cpp
  ${PROJECT_SOURCE_DIR}/results/ReplacingFile.cpp)
