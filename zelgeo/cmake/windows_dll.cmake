# zelgeo.dll: the file add-on commands load by the name "zelgeo", whose export directory
# names the module zelgeo3.dll (the LIBRARY line of zelgeo.def), with exactly the exports of
# zelgeo.def, undecorated, the version resource of zelgeo.rc, and an import library for
# load-time linking.
set_target_properties(zelgeo PROPERTIES PREFIX "" OUTPUT_NAME zelgeo)
# The system DLLs of the platform layers: registry, version resources, beep.
set(_zelgeo_system_libraries advapi32 version user32 kernel32)
target_link_libraries(zelgeo_objects PUBLIC ${_zelgeo_system_libraries})
target_link_libraries(zelgeo PRIVATE ${_zelgeo_system_libraries})
target_sources(zelgeo PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/zelgeo.def
                              ${CMAKE_CURRENT_SOURCE_DIR}/zelgeo.rc)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The stdcall functions are _Name@N in the objects: the fixup binds the undecorated names
  # of the export list to them (asked for, so without a warning for each).
  target_link_options(zelgeo PRIVATE -Wl,--enable-stdcall-fixup)
  set(_zelgeo_decorated ON)
else()
  set(_zelgeo_decorated OFF)
endif()

# The linker's own import library would name zelgeo3.dll, the module name, as the file to
# load; and on 32 bits it would know only undecorated names, which a caller's stdcall
# references (_Name@N) never match. So it is replaced by one made with dlltool from a
# definition file naming zelgeo.dll, with the decorated names on 32 bits (-k: imported by
# the undecorated name all the same).
find_program(ZEL_NM_PROGRAM ${ZEL_MINGW_TRIPLE}-nm REQUIRED)
find_program(ZEL_DLLTOOL_PROGRAM ${ZEL_MINGW_TRIPLE}-dlltool REQUIRED)
add_custom_command(TARGET zelgeo POST_BUILD
  COMMAND ${CMAKE_COMMAND}
          -DNM=${ZEL_NM_PROGRAM} -DDLLTOOL=${ZEL_DLLTOOL_PROGRAM}
          -DDLL=$<TARGET_FILE:zelgeo> -DEXPORT_LIST=${CMAKE_CURRENT_SOURCE_DIR}/zelgeo.def
          -DDECORATED=${_zelgeo_decorated}
          -DDEF_OUT=${CMAKE_CURRENT_BINARY_DIR}/zelgeo-import.def
          -DIMPORT_LIBRARY=$<TARGET_LINKER_FILE:zelgeo>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/import_library.cmake
  VERBATIM)
