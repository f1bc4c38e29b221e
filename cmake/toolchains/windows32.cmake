# 32-bit Windows, with MinGW-w64. Programs run under 32-bit Wine, where the kernel runs 32-bit programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)

# SSE2 rounds as the 64-bit builds do. It needs a 16-byte stack, where a host promises only 4.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")

cmake_path(SET wine NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine} --32)
