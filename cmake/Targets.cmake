# How libraries and programs are declared. Each takes every source below its folders.

if(WIN32)
  set(ZEK_SYSTEM win32)
  set(ZEK_OTHER_SYSTEM posix)
else()
  set(ZEK_SYSTEM posix)
  set(ZEK_OTHER_SYSTEM win32)
endif()

# Gives `target` the sources below FOLDERS (default: the current folder), less those in a folder
# named after the other operating system.
function(zek_set_up_target target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;PUBLIC;PRIVATE")
  if(NOT arg_FOLDERS)
    set(arg_FOLDERS .)
  endif()
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
  list(FILTER sources EXCLUDE REGEX "(^|/)${ZEK_OTHER_SYSTEM}/")
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${ZEK_WARNINGS})
  # What a library uses privately is no part of the installed package's interface.
  list(TRANSFORM arg_PRIVATE REPLACE "^.+$" "$<BUILD_INTERFACE:\\0>")
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# zek_library(name SHARED|MODULE|STATIC [FOLDERS ...] [PUBLIC libraries...] [PRIVATE libraries...])
# Public headers are those under include/.
function(zek_library name kind)
  add_library(${name} ${kind})
  zek_set_up_target(${name} ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  endif()
endfunction()

# zek_hardware_library(name [PRIVATE libraries...] [WINDOWS libraries...])
# The real build of a library that also has a simulated build of the same file name. This one is
# kept in hardware/, the simulated one lies beside the programs, and the search path chooses.
function(zek_hardware_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PRIVATE;WINDOWS")
  set(target ${name}_hardware)
  zek_library(${target} SHARED FOLDERS ${ZEK_SYSTEM} PRIVATE ${arg_PRIVATE})
  string(TOUPPER ${name} upper)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    DEFINE_SYMBOL ${upper}_BUILD
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/hardware
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/hardware)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN)
    target_link_libraries(${target} PRIVATE ${arg_WINDOWS})
  endif()
endfunction()

# zek_program(name [FOLDERS ...] [PRIVATE libraries...])
function(zek_program name)
  add_executable(${name})
  zek_set_up_target(${name} ${ARGN})
endfunction()

# For the sources whose loops run over every unit of a text: at -O2, GCC leaves them scalar.
function(zek_vectorise)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -ftree-vectorize)
endfunction()
