# How everything in this tree is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wno-missing-field-initializers -Werror)

if(WIN32)
  # No compiler runtime DLL has to be installed beside what we build.
  add_link_options(-static)
else()
  # One "unique" symbol would keep its library loaded for good.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  # Libraries are found beside their user, but LD_LIBRARY_PATH comes first: DT_RUNPATH, never DT_RPATH.
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
  add_link_options(LINKER:--enable-new-dtags)
endif()

if(SANITIZERS)
  add_compile_options(-fsanitize=${SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SANITIZERS})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  # GCC's flow analysis loses its way in instrumented code; the other presets keep the warning.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()
