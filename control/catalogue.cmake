# The host-service catalogue: the wrappers of every family, the drawing-data transfer, the
# catalogue printer and pelmora-events, which prints the catalogue.
target_sources(pelmora_core PRIVATE
  CataloguePrinter.cpp
  EntityTransfer.cpp
  EventFamilies.cpp
  families/DocumentWrappers.cpp
  families/EntityWrappers.cpp
  families/GeometryWrappers.cpp
  families/LayerWrappers.cpp
  families/PointingWrappers.cpp
  families/PrintWrappers.cpp
  families/ProfileWrappers.cpp
  families/SelectionWrappers.cpp
  families/SettingWrappers.cpp
  families/TypedSettingWrappers.cpp
  families/ViewWrappers.cpp
  families/WorkBufferWrappers.cpp)

if(WIN32)
  return()
endif()
add_executable(pelmora-events tools/pelmora_events.cpp)
target_link_libraries(pelmora-events PRIVATE zel_options pelmora_core ${CMAKE_DL_LIBS})

if(ZEL_BUILD_TESTS)
  # What a host reads through the type information of libpelmora.so is the whole catalogue.
  add_test(NAME pelmora.events_tool_matches_type_information
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:pelmora-events> -DLIBRARY=$<TARGET_FILE:pelmora>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/compare_catalogues.cmake)
endif()
