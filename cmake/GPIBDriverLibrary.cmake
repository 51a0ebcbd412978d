# gpib_driver_library(<target> <directory> [FILE <name> VERSION_NODE <node>] <exported names...>)
# Declares a shared library <directory>/GPIB-32.DLL that exports only the names
# given: through a module definition file on Windows, where the status cells
# are data exports, and a version script elsewhere. The caller adds its sources
# and libraries. The simulated bench and every bridge are made this way, so
# each offers exactly what the program binds. FILE and VERSION_NODE (not on
# Windows) make a stand-in for another driver library instead: the file and
# its soname are <name>, and the exports carry the version node <node>.
# Every such target is listed in the global property GPIB_DRIVER_LIBRARY_TARGETS.
function(gpib_driver_library target directory)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "FILE;VERSION_NODE" "")
  set(exports ${ARG_UNPARSED_ARGUMENTS})
  add_library(${target} SHARED)
  set_property(GLOBAL APPEND PROPERTY GPIB_DRIVER_LIBRARY_TARGETS ${target})
  if(WIN32)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
    set(lines "")
    foreach(name IN LISTS exports)
      if(name IN_LIST GPIB_DRIVER_CELLS)
        string(APPEND lines "  ${name} DATA\n")
      else()
        string(APPEND lines "  ${name}\n")
      endif()
    endforeach()
    file(CONFIGURE OUTPUT "${script}" CONTENT "LIBRARY \"GPIB-32.DLL\"\nEXPORTS\n${lines}")
    target_sources(${target} PRIVATE "${script}")
    # The file names the functions plainly, as a driver library exports them;
    # on 32-bit Windows their symbols carry the size of their arguments
    # (ibfind@4), which the linker is to match without a word.
    target_link_options(${target} PRIVATE "LINKER:--enable-stdcall-fixup")
    # A DLL is a run-time file to CMake; the import library, which nothing
    # links against, stays out of the folder.
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${directory}"
      ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/import/${target}")
  else()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
    list(JOIN exports "; " exported)
    file(CONFIGURE OUTPUT "${script}" CONTENT "${ARG_VERSION_NODE} { global: ${exported}; local: *; };\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}" "LINKER:--no-undefined")
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${directory}" LINK_DEPENDS "${script}")
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "GPIB-32"
    PREFIX ""
    SUFFIX ".DLL"
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(ARG_FILE)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${ARG_FILE}" SUFFIX "")
  endif()
  vostrel_warnings(${target})
endfunction()
