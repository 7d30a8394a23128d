# The versions. The product's is the project's (top-level project()); zelgeo's is that of its
# contract, read from the ZELGEO_VERSION_* numbers of zelgeo.h, which its version resource
# and its tests also use.
file(STRINGS ${PROJECT_SOURCE_DIR}/zelgeo/include/zelgeo.h _zel_version_lines
     REGEX "^#define ZELGEO_VERSION_(MAJOR|MINOR|BUILD|REVISION) [0-9]+$")
foreach(part MAJOR MINOR BUILD REVISION)
  string(REGEX MATCH "ZELGEO_VERSION_${part} ([0-9]+)" _zel_match "${_zel_version_lines}")
  if(NOT _zel_match)
    message(FATAL_ERROR "zelgeo.h defines no ZELGEO_VERSION_${part}")
  endif()
  set(ZELGEO_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(ZELGEO_VERSION
    ${ZELGEO_VERSION_MAJOR}.${ZELGEO_VERSION_MINOR}.${ZELGEO_VERSION_BUILD}.${ZELGEO_VERSION_REVISION})

# The product's version as Windows version resources write it: four numbers.
set(ZEL_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${PROJECT_VERSION_PATCH}, 0")
set(ZELGEO_VERSION_COMMAS
    "${ZELGEO_VERSION_MAJOR}, ${ZELGEO_VERSION_MINOR}, ${ZELGEO_VERSION_BUILD}, ${ZELGEO_VERSION_REVISION}")
