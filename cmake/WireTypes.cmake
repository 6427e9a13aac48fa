# The protocol's headers only declare `Write`, `Read` and the handlers. This finds every type that
# does, and writes the source files that define them, so that no type is named twice or forgotten.

# zek_define_wire_types(target header_folder)
# Also writes WireTypes.h, a list of all the types for tests and fuzzers, and offers it as the
# target `wire_types`.
function(zek_define_wire_types target header_folder)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/wire)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${header_folder}/*.h)
  list(FILTER headers EXCLUDE REGEX "/Wire[A-Za-z]*\\.h$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})

  foreach(header IN LISTS headers)
    file(STRINGS ${header} declarations REGEX "^ +ZEK_[A-Z_]*(COMMAND|RECORD)[A-Z_]*\\(")
    if(NOT declarations)
      continue()
    endif()
    file(RELATIVE_PATH include ${header_folder} ${header})
    cmake_path(GET header PARENT_PATH folder)
    cmake_path(GET folder FILENAME family)
    list(APPEND families ${family})
    string(APPEND includes_${family} "#include \"${include}\"\n")
    foreach(declaration IN LISTS declarations)
      if(NOT declaration MATCHES "ZEK_([A-Z_]+)\\(([A-Za-z0-9_]+)(, *[a-z]+)?")
        message(FATAL_ERROR "${header}: the type's name belongs on the first line of '${declaration}'")
      endif()
      string(APPEND definitions_${family}
        "ZEK_DEFINE_${CMAKE_MATCH_1}(${CMAKE_MATCH_2}${CMAKE_MATCH_3})\n")
      string(APPEND list_${CMAKE_MATCH_1} " \\\n  X(${CMAKE_MATCH_2})")
    endforeach()
  endforeach()

  list(REMOVE_DUPLICATES families)
  foreach(family IN LISTS families)
    file(CONFIGURE OUTPUT ${output}/${family}.cpp CONTENT
      "${includes_${family}}#include \"zek/common/framework/WireDefinitions.h\"\n\n${definitions_${family}}")
    target_sources(${target} PRIVATE ${output}/${family}.cpp)
    string(APPEND all_includes "${includes_${family}}")
  endforeach()

  foreach(kind COMMAND RECORD DATA_FIRST_RECORD COMMAND_RECORD DATA_RECORD)
    string(APPEND lists "\n#define ZEK_EACH_${kind}(X)${list_${kind}}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output}/WireTypes.h CONTENT "#pragma once\n\n@all_includes@@lists@" @ONLY)
  add_library(wire_types INTERFACE)
  target_include_directories(wire_types INTERFACE ${output})
endfunction()
