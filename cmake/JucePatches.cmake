# Fixes to Debian's JUCE that users of the plug-in would otherwise meet, carried until JUCE itself has them.
#
# Each folder under juce-patches/ is named for a JUCE module and holds patch files (applied in name order with
# `patch -p1` inside the module, each saying at its top what it mends and why). At configure time the module is
# copied from JUCE's modules folder into the build tree and patched there; the copy is made again only when JUCE's
# version or a patch changes. The module's target then compiles the copy, and the copy's folder comes first on every
# target's include path, so `<juce_audio_processors/...>` includes from the other modules (the plug-in wrappers)
# find the patched files too. Include this file after find_package(JUCE) and before any target is added.

set(VEXMOR_PATCHED_JUCE_MODULES "${CMAKE_BINARY_DIR}/juce-modules")
set(vexmor_juce_patches "${CMAKE_CURRENT_LIST_DIR}/juce-patches")

file(GLOB entries RELATIVE "${vexmor_juce_patches}" LIST_DIRECTORIES true "${vexmor_juce_patches}/*")
set(vexmor_patched_modules "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${vexmor_juce_patches}/${entry}")
    list(APPEND vexmor_patched_modules "${entry}")
  endif()
endforeach()
if(vexmor_patched_modules)
  find_program(VEXMOR_PATCH_PROGRAM patch REQUIRED)
  include_directories(BEFORE "${VEXMOR_PATCHED_JUCE_MODULES}")
endif()

foreach(module IN LISTS vexmor_patched_modules)
  set(original "${JUCE_MODULES_DIR}/${module}")
  set(copy "${VEXMOR_PATCHED_JUCE_MODULES}/${module}")
  file(GLOB patches "${vexmor_juce_patches}/${module}/*.patch")
  list(SORT patches)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})

  # What the copy was made from: rebuilding it only when this changes keeps the copy's files, and so the build, as
  # they were on every other configure.
  set(origin "JUCE ${JUCE_VERSION} ${original}")
  foreach(patch IN LISTS patches)
    file(SHA256 "${patch}" hash)
    string(APPEND origin "\n${patch} ${hash}")
  endforeach()
  set(stamp "${copy}.origin")
  set(made "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" made)
  endif()

  if(NOT made STREQUAL origin)
    file(REMOVE_RECURSE "${copy}" "${stamp}")
    file(COPY "${original}" DESTINATION "${VEXMOR_PATCHED_JUCE_MODULES}")
    foreach(patch IN LISTS patches)
      execute_process(
        COMMAND "${VEXMOR_PATCH_PROGRAM}" -p1 --forward --batch --silent -d "${copy}" -i "${patch}"
        RESULT_VARIABLE failed
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
      if(failed)
        message(FATAL_ERROR "${patch} does not apply to ${original} (JUCE ${JUCE_VERSION}); "
                            "if this JUCE has the fix, delete the patch.\n${output}")
      endif()
    endforeach()
    file(WRITE "${stamp}" "${origin}")
  endif()

  # The plug-in client keeps its sources in one target per plug-in format beside the module's own.
  set(module_targets ${module})
  foreach(kind IN ITEMS Standalone Unity VST VST3 LV2 AU AUv3 AAX utils)
    if(TARGET ${module}_${kind})
      list(APPEND module_targets ${module}_${kind})
    endif()
  endforeach()
  foreach(target IN LISTS module_targets)
    foreach(property INTERFACE_SOURCES INTERFACE_JUCE_MODULE_SOURCES INTERFACE_JUCE_MODULE_HEADERS)
      get_target_property(files ${target} ${property})
      if(files)
        list(TRANSFORM files REPLACE "^${original}/" "${copy}/")
        set_target_properties(${target} PROPERTIES ${property} "${files}")
      endif()
    endforeach()
  endforeach()
  set_target_properties(${module} PROPERTIES INTERFACE_JUCE_MODULE_PATH "${VEXMOR_PATCHED_JUCE_MODULES}")
endforeach()
