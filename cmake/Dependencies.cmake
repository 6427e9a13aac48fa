# The outside libraries, as the targets `tinyxml`, `hidapi`, `GTest::gmock_main` and
# `benchmark::benchmark`.
# Linux uses Debian's binaries; for Windows they are compiled from Debian's source packages.

find_package(Threads REQUIRED)

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET GLOBAL tinyxml)
  pkg_check_modules(HidApi REQUIRED IMPORTED_TARGET GLOBAL hidapi-hidraw)
  add_library(tinyxml ALIAS PkgConfig::TinyXml)
  add_library(hidapi ALIAS PkgConfig::HidApi)
  if(ZEK_TESTS)
    find_package(GTest CONFIG REQUIRED)
  endif()
  return()
endif()

set(sources ${PROJECT_BINARY_DIR}/sources)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sources ${sources} tinyxml hidapi
                COMMAND_ERROR_IS_FATAL ANY)

file(GLOB tinyxml_sources ${sources}/tinyxml/tiny*.cpp)
add_library(tinyxml STATIC ${tinyxml_sources})
target_include_directories(tinyxml SYSTEM PUBLIC ${sources}/tinyxml)
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)

add_library(hidapi_hardware SHARED ${sources}/hidapi/windows/hid.c)
target_include_directories(hidapi_hardware SYSTEM PUBLIC ${sources}/hidapi/hidapi)
set_target_properties(hidapi_hardware PROPERTIES
  OUTPUT_NAME hidapi
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/hardware)
add_library(hidapi INTERFACE)
target_link_libraries(hidapi INTERFACE hidapi_hardware)

if(ZEK_TESTS)
  set(INSTALL_GTEST OFF)
  add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

if(ZEK_BENCHMARKS)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sources ${sources} benchmark
                  COMMAND_ERROR_IS_FATAL ANY)
  set(BENCHMARK_ENABLE_TESTING OFF)
  set(BENCHMARK_ENABLE_INSTALL OFF)
  set(BENCHMARK_ENABLE_WERROR OFF)
  set(BENCHMARK_INSTALL_DOCS OFF)
  # Its version would come from Git, which an unpacked source package has none of.
  set(GIT_VERSION 0.0.0)
  add_subdirectory(${sources}/benchmark benchmark EXCLUDE_FROM_ALL SYSTEM)
endif()
