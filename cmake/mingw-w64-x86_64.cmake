# Cross-compiling for 64-bit Windows with Debian's mingw-w64.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH=PREFIX ...
# PREFIX is the folder that scripts/windows-deps prints: the static libraries built for Windows.
# The posix compilers, because Qt 6 needs their std::thread and std::mutex. Everything links
# statically (libgcc, libstdc++, winpthread), so a program imports only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quorvin_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quorvin_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quorvin_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quorvin_mingw}-windres)

# Libraries, headers and packages come only from the Windows prefixes; programs (moc, rcc, uic,
# nasm, wine) always from the build machine.
set(CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH} /usr/${quorvin_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The compiler checks that CMake builds on the side see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_PREFIX_PATH)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

