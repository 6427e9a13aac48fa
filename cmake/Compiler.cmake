# Language level, warnings and code generation, alike for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Programs and libraries share one folder, since libraries are loaded by name from beside the program.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH $ORIGIN)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

set(ZEK_WARNINGS -Wall -Wextra -Werror)

# The same float results on every target: a seed must play alike everywhere.
add_compile_options(-msse2 -mfpmath=sse -ffp-contract=off)

if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_SHARED_MODULE_PREFIX "")
  add_compile_definitions(_WIN32_WINNT=0x0601)
  add_compile_options(-Wa,-mbig-obj $<$<COMPILE_LANGUAGE:CXX>:-fno-keep-inline-dllexport>)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # 32-bit Windows aligns the stack to four bytes only.
    add_compile_options(-mstackrealign)
  endif()
elseif(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # Unique symbols would keep a module from unloading and merge the names that two modules share.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique>)
  add_link_options(LINKER:--no-undefined)
  # A library's calls of its own exported functions go straight to them, as they do in a Windows
  # DLL, rather than through a table that would let another file replace them: no program does, and
  # the table costs every such call an indirect jump.
  add_link_options(LINKER:-Bsymbolic-functions)
endif()

if(ZEK_SANITIZERS)
  add_compile_options(-fsanitize=${ZEK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZEK_SANITIZERS})
endif()
if(ZEK_FUZZERS)
  # Every library reports its coverage to the fuzzers.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
