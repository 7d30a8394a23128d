# Installs the CMake package (find_package(Pelmora), target Pelmora::pelmora) and the
# pkg-config file of libpelmora.so, both relocatable with the installed tree.
include(CMakePackageConfigHelpers)
get_target_property(PELMORA_VERSION pelmora VERSION)
get_target_property(PELMORA_SOVERSION pelmora SOVERSION)
set(PELMORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelmora)

install(EXPORT PelmoraTargets NAMESPACE Pelmora:: DESTINATION ${PELMORA_CMAKE_DIR}
        COMPONENT pelmora_dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PelmoraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PelmoraConfig.cmake INSTALL_DESTINATION ${PELMORA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PelmoraConfigVersion.cmake
  VERSION ${PELMORA_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/PelmoraConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/PelmoraConfigVersion.cmake
        DESTINATION ${PELMORA_CMAKE_DIR} COMPONENT pelmora_dev)

# The .pc file names its folders relative to its own (${pcfiledir}).
set(PELMORA_PC_DIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH PELMORA_PC_PREFIX ${PELMORA_PC_DIR} ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH PELMORA_PC_LIBDIR ${PELMORA_PC_DIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH PELMORA_PC_INCLUDEDIR ${PELMORA_PC_DIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
foreach(dir PELMORA_PC_PREFIX PELMORA_PC_LIBDIR PELMORA_PC_INCLUDEDIR)
  string(REGEX REPLACE "/$" "" ${dir} "${${dir}}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/pelmora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pelmora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelmora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT pelmora_dev)
