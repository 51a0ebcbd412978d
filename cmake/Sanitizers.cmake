# Sanitizer flags for the whole build, so that a fault in any of our code, the
# simulated driver library included, stops the run that meets it.
#
# VOSTREL_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer in every
#   target, with g++; the test suite runs on this tree.
# VOSTREL_FUZZ: the same sanitizers plus libFuzzer's coverage instrumentation,
#   with clang; the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt).
#
# Executables carry the sanitizer runtime. The driver library is dlopen'ed by
# them, so the runtime is in place before any instrumented library is loaded.

if(VOSTREL_SANITIZE AND VOSTREL_FUZZ)
  message(FATAL_ERROR "VOSTREL_SANITIZE and VOSTREL_FUZZ each want a build tree of their own")
endif()

if(VOSTREL_SANITIZE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "VOSTREL_SANITIZE needs g++: it builds the simulated driver, which only g++ links with its sanitizer runtime")
endif()
if(VOSTREL_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VOSTREL_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

set(vostrel_sanitizers address,undefined)
if(VOSTREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,${vostrel_sanitizers})
else()
  add_compile_options(-fsanitize=${vostrel_sanitizers})
endif()
# A report stops the process, and its stack shows every frame.
add_compile_options(-fno-sanitize-recover=all -fno-omit-frame-pointer)

if(VOSTREL_SANITIZE)
  # g++ links its shared sanitizer runtimes into shared libraries too, so the
  # simulated driver keeps linking with --no-undefined.
  add_link_options(-fsanitize=${vostrel_sanitizers})
else()
  # clang links its runtime into executables only; an instrumented shared
  # library takes the runtime's symbols from the executable that loads it.
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-fsanitize=${vostrel_sanitizers}>")
endif()
