# Cross-compiling the game for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads flavour,
# whose C++ library has std::thread and std::mutex):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-toolchain.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LAPINOR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LAPINOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LAPINOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LAPINOR_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${LAPINOR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program runs under wine here: the tests, their discovery and the benchmarks.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run.sh)
