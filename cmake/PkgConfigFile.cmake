# Installs the pkg-config file made from a template as NAME.pc into LIBDIR/pkgconfig, for
# both libraries. Installed under the prefix /usr (the Debian packages) it names the system
# folders as they are, which pkg-config leaves out of what it prints; under any other prefix
# it names them relative to its own folder, so that the installed tree may be moved. The
# template takes @PC_NOTE@, @PC_PREFIX@, @PC_LIBDIR@ and @PC_INCLUDEDIR@ besides its own.
function(zel_install_pc_file template name component)
  set(pc_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
  set(made ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig)
  # Relative to the file's own folder.
  set(PC_NOTE "# Paths are relative to this file's own folder, so the installed tree may be moved.")
  foreach(dir PREFIX LIBDIR INCLUDEDIR)
    if(dir STREQUAL PREFIX)
      set(full ${CMAKE_INSTALL_PREFIX})
    else()
      set(full ${CMAKE_INSTALL_FULL_${dir}})
    endif()
    file(RELATIVE_PATH relative ${pc_dir} ${full})
    string(REGEX REPLACE "/$" "" relative "${relative}")
    set(PC_${dir} "\${pcfiledir}/${relative}")
  endforeach()
  configure_file(${template} ${made}/relocatable/${name}.pc @ONLY)
  # The system's own folders.
  set(PC_NOTE "# The system's folders.")
  set(PC_PREFIX /usr)
  set(PC_LIBDIR /usr/${CMAKE_INSTALL_LIBDIR})
  set(PC_INCLUDEDIR /usr/${CMAKE_INSTALL_INCLUDEDIR})
  configure_file(${template} ${made}/system/${name}.pc @ONLY)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(_zel_pc_kind system)
    else()
      set(_zel_pc_kind relocatable)
    endif()
    file(INSTALL \"${made}/\${_zel_pc_kind}/${name}.pc\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")"
    COMPONENT ${component})
endfunction()
