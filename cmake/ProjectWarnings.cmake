# The warnings the project's own code is built with; headers of Qt and other
# packages come in as system headers and stay out of them. The project's
# scripts and CI make every warning an error (VOSTREL_WERROR). A plain
# configure only shows them, because packagers build with their own flags and
# newer compilers, and a compiler's new warning (or one it raises inside the
# standard library at a higher optimisation level) must not stop their build.
option(VOSTREL_WERROR "Treat compiler warnings as errors (the project's scripts and CI turn this on)" OFF)

function(vostrel_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(VOSTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
