# Debian packages (CPack DEB), one a component: libzelgeo3, libzelgeo-dev, libpelmora1,
# libpelmora-dev, zelora-sim (each library's package named after its SONAME). Configure with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh
# does) so that the libraries go to the multiarch folder. Each package carries its
# copyright file and changelog in /usr/share/doc/PACKAGE.
set(ZEL_DEB_NAME_zelgeo libzelgeo${ZELGEO_VERSION_MAJOR})
set(ZEL_DEB_NAME_zelgeo_dev libzelgeo-dev)
get_target_property(_pelmora_soversion pelmora SOVERSION)
set(ZEL_DEB_NAME_pelmora libpelmora${_pelmora_soversion})
set(ZEL_DEB_NAME_pelmora_dev libpelmora-dev)
set(ZEL_DEB_NAME_sim zelora-sim)
# Copyright file of each package: everything is MIT.
set(ZEL_DEB_COPYRIGHT_zelgeo copyright-mit)
set(ZEL_DEB_COPYRIGHT_zelgeo_dev copyright-mit)
set(ZEL_DEB_COPYRIGHT_pelmora copyright-mit)
set(ZEL_DEB_COPYRIGHT_pelmora_dev copyright-mit)
set(ZEL_DEB_COPYRIGHT_sim copyright-mit)
set(ZEL_DEB_COMPONENTS zelgeo zelgeo_dev pelmora pelmora_dev sim)
set(ZEL_DEB_RELEASE 1)
set(ZEL_DEB_VERSION ${PROJECT_VERSION}-${ZEL_DEB_RELEASE})

set(_deb_src ${PROJECT_SOURCE_DIR}/packaging/debian)
set(_deb_gen ${PROJECT_BINARY_DIR}/packaging/debian)
find_program(ZEL_GZIP gzip REQUIRED)
foreach(component IN LISTS ZEL_DEB_COMPONENTS)
  set(package ${ZEL_DEB_NAME_${component}})
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  install(FILES ${_deb_src}/${ZEL_DEB_COPYRIGHT_${component}} DESTINATION ${doc}
          RENAME copyright COMPONENT ${component})
  set(ZEL_DEB_PACKAGE ${package})
  configure_file(${_deb_src}/changelog.in ${_deb_gen}/${package}/changelog @ONLY)
  execute_process(COMMAND ${ZEL_GZIP} -9nf ${_deb_gen}/${package}/changelog
                  COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${_deb_gen}/${package}/changelog.gz DESTINATION ${doc}
          RENAME changelog.Debian.gz COMPONENT ${component})
endforeach()

# What a host's developer reads beside the header: the smallest host, and the list of the
# events a host answers as pelmora-events prints it (one event a line).
set(_pelmora_dev_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZEL_DEB_NAME_pelmora_dev})
install(FILES ${PROJECT_SOURCE_DIR}/examples/minimal_host.c
        DESTINATION ${_pelmora_dev_doc}/examples COMPONENT pelmora_dev)
set(_pelmora_events ${_deb_gen}/events.txt)
add_custom_command(OUTPUT ${_pelmora_events}
  COMMAND pelmora-events > ${_pelmora_events}
  DEPENDS pelmora-events
  COMMENT "The event list of the control library")
add_custom_target(pelmora_event_list ALL DEPENDS ${_pelmora_events})
install(FILES ${_pelmora_events} DESTINATION ${_pelmora_dev_doc} COMPONENT pelmora_dev)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR Tavomark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavomark packaging <packages@tavomark.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tavomark.example/pelmora")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${ZEL_DEB_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZEL_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zelora-sim links zelgeo from the package built beside it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/zelgeo)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
foreach(component IN LISTS ZEL_DEB_COMPONENTS)
  string(TOUPPER ${component} C)
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${ZEL_DEB_NAME_${component}})
endforeach()

set(CPACK_DEBIAN_ZELGEO_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PELMORA_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_ZELGEO_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PELMORA_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION science)
# The libraries' shlibs, and the ldconfig trigger instead of calls in maintainer scripts.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ZELGEO_PACKAGE_CONTROL_EXTRA ${_deb_src}/triggers)
set(CPACK_DEBIAN_PELMORA_PACKAGE_CONTROL_EXTRA ${_deb_src}/triggers)
set(CPACK_DEBIAN_ZELGEO_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PELMORA_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_COMPONENT_ZELGEO_DESCRIPTION "geometry service library for CAD add-on commands
zelgeo is a plain C library of plane and space geometry, extents, curves,
number and text conversions and colours, for the add-on commands of a CAD host.")
set(CPACK_COMPONENT_ZELGEO_DEV_DESCRIPTION "geometry service library for CAD add-on commands (development files)
The header zelgeo.h, the CMake package (find_package(zelgeo)) and the
pkg-config file of zelgeo.")
set(CPACK_COMPONENT_PELMORA_DESCRIPTION "survey measurement control for CAD hosts
Pelmora is the survey add-on a CAD host loads: it reads survey coordinates
off a drawing, lists them, and writes SIMA coordinate files and radial
inverse-calculation reports. It includes its help file.")
set(CPACK_COMPONENT_PELMORA_DEV_DESCRIPTION "survey measurement control for CAD hosts (development files)
The host header pelmora/host_abi.h, the CMake package (find_package(Pelmora))
and the pkg-config file of the control library.")
set(CPACK_COMPONENT_SIM_DESCRIPTION "simulated CAD host for the Pelmora survey control
zelora-sim runs the survey measurement command without the CAD host, from
session scripts or in a desktop window, and writes SIMA files, reports and
the drawing as SVG and DXF; given a plane rectangular zone, it shows latitude
and longitude (PROJ) and writes the measured points as GeoPackage and GeoJSON
(GDAL).")
set(CPACK_COMPONENT_ZELGEO_DEV_DEPENDS zelgeo)
set(CPACK_COMPONENT_PELMORA_DEV_DEPENDS pelmora)
# zelora-sim loads the control library at run time, so no linker dependency names it; zelgeo
# comes from the package built beside it, which dpkg-shlibdeps does not know yet.
set(CPACK_COMPONENT_SIM_DEPENDS pelmora zelgeo)
# The forms' Japanese texts need the fonts their designs' gothics map to; without them every
# Japanese string in the window is boxes.
set(CPACK_DEBIAN_SIM_PACKAGE_DEPENDS fonts-ipafont-gothic)

include(CPack)
