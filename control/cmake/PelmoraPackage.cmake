# Installs the CMake package (find_package(Pelmora), target Pelmora::pelmora) and the
# pkg-config file of libpelmora.so, both relocatable with the installed tree (the
# pkg-config file of a system install names the system's folders).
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

include(${PROJECT_SOURCE_DIR}/cmake/PkgConfigFile.cmake)
zel_install_pc_file(${CMAKE_CURRENT_LIST_DIR}/pelmora.pc.in pelmora pelmora_dev)
