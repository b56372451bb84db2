# Runs the manual's reference generator into OUTPUT and fails unless every page it writes equals the committed one
# in COMMITTED byte for byte.
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "manual_reference failed (${status})")
endif()
foreach(page reference-keys.md reference-parameters.md)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${page}" "${COMMITTED}/${page}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED}/${page} is not what the generator writes; build the target "
      "manual_reference_docs and commit it")
  endif()
endforeach()
