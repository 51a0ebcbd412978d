# What both Windows toolchains share; each sets VOSTREL_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR first. The -posix compilers are the ones whose
# libstdc++ has std::thread and std::mutex.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER "${VOSTREL_MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${VOSTREL_MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${VOSTREL_MINGW_TRIPLE}-windres")

# Libraries and headers of the target only; programs are the build machine's.
set(CMAKE_FIND_ROOT_PATH "/usr/${VOSTREL_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libgcc, libstdc++, winpthread) linked in, so that a
# program or library of ours needs no DLL beside it but the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest runs the Windows test programs through wine, in the prefix that
# scripts/wine-prefix.sh sets up.
find_program(VOSTREL_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VOSTREL_WINE}")
