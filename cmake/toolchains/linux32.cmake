# 32-bit Linux, with the native compiler's multilib.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

# SSE2 rounds as the 64-bit builds do; the x87 unit would carry extra precision.
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")

# Some kernels refuse 32-bit programs.
execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(refused)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
endif()
