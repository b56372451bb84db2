# A plug-in binary exports its format's entry points and nothing else. Our code is compiled with hidden visibility
# (JUCE sets it on the plug-in's targets, the top-level CMakeLists.txt on our libraries); the standard library's
# templates that it instantiates keep the library's default visibility, so on Linux a version script
# (exports/<format>.map) also makes everything local but the entry points. A Windows DLL exports what a module
# definition file (exports/<format>.def) lists.
function(vexmor_export_only_entry_points target format)
  set(exports "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/exports/${format}")
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${exports}.map")
  elseif(WIN32)
    target_sources(${target} PRIVATE "${exports}.def")
  endif()
endfunction()
