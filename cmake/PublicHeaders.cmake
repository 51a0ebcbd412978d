# vostrel_public_headers(<target> PREFIX <path> HEADERS <files...>)
# Makes the given headers of <target>, and only those, reachable to whatever
# links it, as "<path>/<file>": each is linked into a folder of the build that
# becomes the target's public include path. A unit's other headers stay
# private to it, reached from its own sources beside them; no target needs the
# source tree as its include path.
function(vostrel_public_headers target)
  cmake_parse_arguments(ARG "" "PREFIX" "HEADERS" ${ARGN})
  set(root "${CMAKE_CURRENT_BINARY_DIR}/public-headers/${target}")
  foreach(header IN LISTS ARG_HEADERS)
    set(link "${root}/${ARG_PREFIX}/${header}")
    get_filename_component(folder "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${link}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
