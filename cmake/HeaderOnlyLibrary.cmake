# vostrel_header_only_library(<target> <folder> <header>)
# An interface target for a header-only library of a Debian package of the
# build machine, found by its <folder>/<header>. A cross build takes the same
# headers, through a folder of its own that holds just <folder>, since the
# package's include folder holds the build machine's C library headers too.
function(vostrel_header_only_library target folder header)
  if(CMAKE_CROSSCOMPILING)
    find_path(${target}_build_machine_dir "${folder}/${header}" REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(dir "${CMAKE_BINARY_DIR}/header-only/${target}")
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${${target}_build_machine_dir}/${folder}" "${dir}/${folder}" SYMBOLIC)
  else()
    find_path(${target}_dir "${folder}/${header}" REQUIRED)
    set(dir "${${target}_dir}")
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE "${dir}")
endfunction()
