# What `cmake --install` gives: the product, what it needs to run, its headers, and the package
# `zek`. The simulated devices are left out; the real zekhid and hidapi take their place.

set(linked platform qxcore corvaneengine zekcore zeknet zekcommon inputhub nolviamotion)
set(loaded zekhid_hardware zekdesktop_hardware mpwrapper2 mpwrapper3 baseballgame nolviahelper)
if(WIN32)
  list(APPEND loaded hidapi_hardware)
endif()

# Libraries are loaded by name from one folder, so modules go where the others do.
set(library_folder $<IF:$<PLATFORM_ID:Windows>,bin,lib>)
set_target_properties(${linked} ${loaded} PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS ${linked} EXPORT zek
        RUNTIME DESTINATION bin LIBRARY DESTINATION lib ARCHIVE DESTINATION lib
        INCLUDES DESTINATION include)
install(TARGETS ${loaded} RUNTIME DESTINATION bin LIBRARY DESTINATION ${library_folder}
        ARCHIVE DESTINATION lib)

foreach(library IN LISTS linked ITEMS mpwrapper2)
  get_target_property(folder ${library} SOURCE_DIR)
  install(DIRECTORY ${folder}/include/ DESTINATION include)
endforeach()
target_compile_features(platform PUBLIC cxx_std_20)

if(WIN32)
  set(unwinder libgcc_s_seh-1.dll)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(unwinder libgcc_s_dw2-1.dll)
  endif()
  foreach(name libstdc++-6.dll libwinpthread-1.dll ${unwinder})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH ${path} path)
    install(FILES ${path} DESTINATION bin)
  endforeach()
endif()

install(EXPORT zek NAMESPACE zek:: FILE zekTargets.cmake DESTINATION lib/cmake/zek)
install(FILES cmake/zekConfig.cmake DESTINATION lib/cmake/zek)
